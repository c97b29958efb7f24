// Copyright Orvo Studio authors.
#pragma once

// The clipboard document: one JSON object {"app": "orvo", "action", "data"}
// under the MIME type "application/json", the form in which layers, effects
// and external requests travel through the system clipboard and through
// product links. Reads, writes and checks documents; knows nothing of
// scenes.
//
// Documents are outside input (any program may put one on the clipboard):
// Read() accepts only a JSON object (nesting limit 200) and everything else
// counts as no document; SanitizeLayers() makes a layer list safe to
// create before it is pasted.
//
// Threading: any; it touches no object.

#include <optional>
#include <string_view>

#include <QtCore/QByteArray>

#include "base/values.h"

class QMimeData;

namespace Orvo {

class ClipboardDocument
{
public:
    static constexpr char kMimeType[] = "application/json";
    static constexpr char kApp[] = "orvo";
    static constexpr char kPasteSelection[] = "paste-selection";
    static constexpr char kPasteEffectSelection[] = "paste-effect-selection";
    static constexpr char kAddOutput[] = "add-output";
    static constexpr char kPasteOrvo2OrvoOutput[] = "paste-orvo-2-orvo-output";

    // The document `mime` holds under "application/json" when that parses
    // into an object; null for no MIME data.
    static std::optional<base::Value::Dict> Read(const QMimeData* mime);
    // Whether `document` is ours ("app" "orvo") with `action` and a "data" key.
    static bool HasAction(const base::Value::Dict& document, std::string_view action);
    // The compact JSON text of {"app": "orvo", "action", "data"}, or null
    // when the writer fails (too deep).
    static std::optional<QByteArray> Write(std::string_view action, base::Value data);

    // Whether every entry of `layers` is an object and every "childItems"
    // entry at any depth is one too.
    static bool IsWellFormedLayerList(const base::Value::List& layers);
    // The nesting depth of a layer list: 1 for a layer without children.
    static int LayerListDepth(const base::Value::List& layers);

    // Readies layers from outside for creation, at every depth:
    // - an "id" that a live object already has, or that an earlier entry of
    //   the same list carries, is removed (the layer then gets a fresh one),
    //   so a paste never takes over an identifier in use;
    // - unless `trustLocalFiles`, references to local files are removed: a
    //   text layer's "filePath" and "isTextFromFile", and an image layer's
    //   "source" when it is not an http(s) address. Only the user points a
    //   layer at a file; a document from another program has not been
    //   chosen by the user.
    // Answers how many file references were removed.
    static int SanitizeLayers(base::Value::List& layers, bool trustLocalFiles);
};

} // namespace Orvo
