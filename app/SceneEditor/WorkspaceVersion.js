.pragma library

// Whether `current` is a feature release newer than `previous`: versions are
// MAJOR.MINOR.BUILD.PATCH-REVISION and only the first three numbers count,
// each read from its leading digits. Anything unreadable (an empty first
// run, a part that does not begin with a digit) is no update.
function isFeatureUpdate(previous, current) {
    const previousParts = String(previous).split(".")
    const currentParts = String(current).split(".")
    if (previousParts.length < 3 || currentParts.length < 3)
        return false
    for (let i = 0; i < 3; ++i) {
        const before = parseInt(previousParts[i], 10)
        const now = parseInt(currentParts[i], 10)
        if (!/^\d/.test(previousParts[i]) || !/^\d/.test(currentParts[i]) || isNaN(before) || isNaN(now))
            return false
        if (before !== now)
            return now > before
    }
    return false
}
