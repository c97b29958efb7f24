// Copyright Orvo Studio authors.
#include "Backend/StingerView.h"

namespace Orvo {

StingerView::StingerView(QQuickItem* parent) : QQuickItem(parent) { }

StingerView::~StingerView() = default;

void StingerView::setStingerBrowser(StingerBrowser* browser)
{
    if (m_stingerBrowser == browser)
        return;
    m_stingerBrowser = browser;
    emit stingerBrowserChanged();
}

} // namespace Orvo
