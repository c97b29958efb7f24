// Copyright Orvo Studio authors.
#ifndef BENCH_REFERENCE_SCENE_H_
#define BENCH_REFERENCE_SCENE_H_

// The reference scene of the rendering benchmarks: a 1920x1080 colour
// background, an 800x450 picture rotated by 12 degrees and a 72 px text.
// WriteReferenceScene() writes the QML file and its picture into `dir`; the
// QML reads the picture from the context property "pictureUrl".

#include <QtCore/QString>

namespace bench {

struct ReferenceSceneFiles {
  QString scene;    // QML file.
  QString picture;  // PNG for "pictureUrl".
};

// False when the files cannot be written.
bool WriteReferenceScene(const QString& dir, ReferenceSceneFiles* files);

}  // namespace bench

#endif  // BENCH_REFERENCE_SCENE_H_
