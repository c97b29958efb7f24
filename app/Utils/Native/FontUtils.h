// Copyright Orvo Studio authors.
#pragma once

// The weights in which a font family is installed, so that the text layers'
// editors offer only those.
//
// QML singleton FontUtils of Orvo.Utils.Native. GUI thread only.

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

class FontUtils : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit FontUtils(QObject* parent = nullptr);

    // Each installed style's weight counted as the multiple of 100 at or
    // above it (at most 100 counts as 100, above 900 is left out), once
    // each, ascending. Empty for a family without styles.
    Q_INVOKABLE QList<int> getSupportedFontWeights(const QString& family) const;

    // The same rule applied to a list of style weights on Qt's 100..900 scale.
    static QList<int> SupportedWeights(const QList<int>& styleWeights);
};
