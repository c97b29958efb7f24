// Copyright Orvo Studio authors.
#pragma once

// The native base of the "Markdown" layer kind: a text layer (font size, text
// file, the same stored keys and file rule); its component draws the text
// its own way.
//
// Threading: main thread only.

#include "TextSceneObject.h"

namespace Orvo {

class MarkdownSceneObject : public TextSceneObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MarkdownSceneObject(QObject* parent = nullptr);
    ~MarkdownSceneObject() override;
};

} // namespace Orvo
