// Copyright Orvo Studio authors.
#pragma once

// The native base of the "Enhanced Text" layer kind: a text layer (font size, text
// file, the same stored keys and file rule); its component draws the text
// its own way.
//
// Threading: main thread only.

#include "TextSceneObject.h"

namespace Orvo {

class EnhancedTextSceneObject : public TextSceneObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit EnhancedTextSceneObject(QObject* parent = nullptr);
    ~EnhancedTextSceneObject() override;
};

} // namespace Orvo
