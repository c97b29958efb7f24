// Copyright Orvo Studio authors.
#include "NameUtils.h"

#include <algorithm>

#include <QtCore/QRegularExpression>

namespace {

const QRegularExpression& TrailingNumberPattern()
{
    // Greedy ".*": only the last group of digits counts. "\d" is ASCII only
    // without Unicode properties, "." does not cross a line break.
    static const QRegularExpression pattern(QStringLiteral(".* (\\d+)$"));
    return pattern;
}

} // namespace

NameUtils::NameUtils(QObject* parent)
    : QObject(parent)
{
}

// static
NameUtils::BaseNameAndNumber NameUtils::GetBaseNameAndNumber(const QString& name)
{
    const QRegularExpressionMatch match = TrailingNumberPattern().match(name);
    if (!match.hasMatch())
        return { name, std::nullopt };
    const qsizetype digitsStart = match.capturedStart(1);
    bool ok = false;
    const int32_t number = match.captured(1).toInt(&ok, 10);
    // Too many digits for 32 bits: still a numbered name, numbered 0.
    return { name.left(digitsStart - 1), ok ? number : 0 };
}

// static
QString NameUtils::GetBaseName(const QString& name) { return GetBaseNameAndNumber(name).first; }

// static
QString NameUtils::GetBaseName(const QString& name, const QString& fallback)
{
    QString base = GetBaseName(name);
    return base.isEmpty() ? fallback : base;
}

// static
std::optional<int32_t> NameUtils::GetNameNumber(const QString& name)
{
    return GetBaseNameAndNumber(name).second;
}

// static
QString NameUtils::GetUniqueName(const QString& baseName, const QStringList& existingNames)
{
    if (!existingNames.contains(baseName, Qt::CaseSensitive))
        return baseName;
    return GetUniqueNumberedName(baseName, existingNames);
}

// static
QString NameUtils::GetUniqueNumberedName(const QString& baseName, const QStringList& existingNames)
{
    std::optional<int64_t> largest;
    for (const QString& existing : existingNames) {
        const auto [base, number] = GetBaseNameAndNumber(existing);
        if (number && base == baseName)
            largest = std::max<int64_t>(largest.value_or(*number), *number);
    }
    // Numbers are 32-bit; past the largest one the next wraps around (defined
    // in 64 bits, then narrowed), giving a name no other rule produces.
    const int32_t next = largest ? static_cast<int32_t>(*largest + 1) : 1;
    return baseName + QLatin1Char(' ') + QString::number(next);
}

QString NameUtils::getBaseName(const QString& name) const { return GetBaseName(name); }

QString NameUtils::getBaseName(const QString& name, const QString& fallback) const
{
    return GetBaseName(name, fallback);
}

QVariant NameUtils::getNameNumber(const QString& name) const
{
    const std::optional<int32_t> number = GetNameNumber(name);
    return number ? QVariant(*number) : QVariant::fromValue(nullptr);
}

QString NameUtils::getUniqueName(const QString& baseName, const QStringList& existingNames) const
{
    return GetUniqueName(baseName, existingNames);
}
