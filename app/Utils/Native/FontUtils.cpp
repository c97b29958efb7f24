// Copyright Orvo Studio authors.
#include "FontUtils.h"

#include <algorithm>

#include <QtGui/QFontDatabase>

FontUtils::FontUtils(QObject* parent)
    : QObject(parent)
{
}

QList<int> FontUtils::getSupportedFontWeights(const QString& family) const
{
    QList<int> styleWeights;
    const QStringList styles = QFontDatabase::styles(family);
    for (const QString& style : styles)
        styleWeights.append(QFontDatabase::weight(family, style));
    return SupportedWeights(styleWeights);
}

// static
QList<int> FontUtils::SupportedWeights(const QList<int>& styleWeights)
{
    QList<int> weights;
    for (int weight : styleWeights) {
        // Qt gives a negative weight for a style it cannot find.
        if (weight > 900)
            continue;
        const int counted = weight <= 100 ? 100 : (weight + 99) / 100 * 100;
        if (!weights.contains(counted))
            weights.append(counted);
    }
    std::sort(weights.begin(), weights.end());
    return weights;
}
