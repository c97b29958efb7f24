// Copyright Orvo Studio authors.
#pragma once

// The one rule set for default names ("Scene", "Scene 2", "Camera 3"): how a
// name splits into its base name and trailing number, and how a new name is
// made unique among its siblings. The native side calls the static functions
// when it creates or duplicates objects; QML reaches the same rules through
// the singleton NameUtils of Orvo.Utils.Native.
//
// A name has a number only when it ends in digits with a single blank
// directly before them: "Scene 2 3" is ("Scene 2", 3); "Scene2" and "Scene 2 "
// have none; "Camera 007" is ("Camera", 7). Digits too many for 32 bits give
// the number 0.
//
// Pure functions; no state. Threading: any thread (the QML singleton lives on
// the GUI thread).

#include <optional>
#include <utility>

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQml/qqmlregistration.h>

class NameUtils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using BaseNameAndNumber = std::pair<QString, std::optional<int32_t>>;

    explicit NameUtils(QObject* parent = nullptr);

    static BaseNameAndNumber GetBaseNameAndNumber(const QString& name);
    static QString GetBaseName(const QString& name);
    // `fallback` when the base name is empty.
    static QString GetBaseName(const QString& name, const QString& fallback);
    static std::optional<int32_t> GetNameNumber(const QString& name);
    // `baseName` itself when no existing name equals it (case-sensitive),
    // else GetUniqueNumberedName. `baseName` is not split again.
    static QString GetUniqueName(const QString& baseName, const QStringList& existingNames);
    // `baseName`, a blank and one more than the largest number that an
    // existing name with exactly this base carries ("Scene 6" beside
    // "Scene 1" and "Scene 5": gaps are not filled); "<baseName> 1" when none.
    static QString GetUniqueNumberedName(const QString& baseName, const QStringList& existingNames);

    Q_INVOKABLE QString getBaseName(const QString& name) const;
    Q_INVOKABLE QString getBaseName(const QString& name, const QString& fallback) const;
    // The number, or null when the name has none.
    Q_INVOKABLE QVariant getNameNumber(const QString& name) const;
    Q_INVOKABLE QString getUniqueName(
        const QString& baseName, const QStringList& existingNames) const;
};
