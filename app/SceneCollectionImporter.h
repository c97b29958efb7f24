// Copyright Orvo Studio authors.
#pragma once

// The import of one OBS Studio scene collection into the session's
// landscape scenes: groups are pre-checked, then one OBS scene is turned
// into one scene per posted task (so the interface keeps drawing), nested
// scenes are finalised once every scene exists, and the import finishes.
// Every OBS item becomes a layer of the built-in plugin's matching kind (or
// an audio track), placed as OBS placed it.
//
// Collections are outside input. Problems with single groups, scenes,
// items and sources never stop the import: each becomes an error record
// named "Import OBS Scene Collection" on the import's restore context (the
// session's error log shows them together when the import ends) and the
// element is skipped. Identifiers OBS gives are checked before use: a
// scene or layer whose identifier a live object already has (a repeated
// scene, a crafted UUID) is skipped and reported instead of replacing or
// colliding with it. Plug-in code is never loaded from the collection; only
// the built-in layer kinds are used.
//
// Layers are placed when they are made, with the natural size they have
// then: no layer kind reports a later load yet, so the import never waits
// for one. Kinds without a native layer yet (browser, media, capture,
// camera) are made as the plugin's placeholder kinds, which keep every key
// the import gives them.
//
// Threading: main thread only; posted steps are bound to a weak pointer, so
// a cancelled or destroyed importer runs none.
// Ownership: made by Importer's factories; holds a copy of the collection
// and the restore context; borrows the audio track sink, which must
// outlive it.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtCore/QSizeF>
#include <QtCore/QTemporaryFile>

#include "Importer.h"
#include "ObsSceneCollectionReader.h"
#include "base/functional/callback.h"
#include "base/memory/weak_ptr.h"
#include "base/timer/timer.h"
#include "base/unguessable_token.h"
#include "streamcore/error.h"

namespace Orvo {

class ImportedAudioTracks;
class Item;
class Scene;
class SceneObject;
class SceneObjectSource;

class SceneCollectionImporter : public Importer
{
    Q_OBJECT

public:
    SceneCollectionImporter(scoped_refptr<streamcore::RestoreContext> context,
        const base::Value::Dict& collection, ImportedAudioTracks* audioTracks);
    ~SceneCollectionImporter() override;

    // An error record of this import.
    static streamcore::Error ImportError(std::string description,
        streamcore::Error::Category category = streamcore::Error::Category::kUnspecified);

    void ImportSceneCollection() override;
    void cancelImport() override;
    void abandonImport() override;

    // One OBS scene (its object of "sources") as a scene, or null.
    std::unique_ptr<Scene> ImportScene(const base::Value::Dict& source);

private:
    using Dict = base::Value::Dict;

    void logError(std::string description, streamcore::Error::Category category);
    void readProfile();
    void importScenesIteratively();
    void finalizeDuplicators();
    void finalizeImport();
    void onImportTimeout();
    void endImport(const char* interaction);

    // The identifier of an item's layer: top-level items count uses up
    // from 1, group members from 2^63.
    base::UnguessableToken layerId(const base::UnguessableToken& source, bool inGroup);
    SceneObject* createLayer(SceneObjectSource* kind, const base::UnguessableToken& id,
        Scene* scene, Item* parent);
    SceneObject* importItem(const std::string& kindId, const base::UnguessableToken& id,
        Scene* scene, Item* parent, const Dict& source, const Dict& item);

    // Builders, one per OBS kind.
    SceneObject* importGroup(const base::UnguessableToken& id, Scene* scene, Item* parent,
        const Dict& item);
    SceneObject* importNestedScene(const base::UnguessableToken& id, Scene* scene, Item* parent,
        const Dict& source, const Dict& item);
    SceneObject* importColorSource(const base::UnguessableToken& id, Scene* scene, Item* parent,
        const Dict& source, const Dict& item);
    // An audio input or captured output as a track, one per device.
    void importAudioDevice(const base::UnguessableToken& id, const Dict& source, bool isInput);
    SceneObject* importBrowserSource(const base::UnguessableToken& id, Scene* scene, Item* parent,
        const Dict& source, const Dict& item);
    SceneObject* importDisplayCapture(const base::UnguessableToken& id, Scene* scene, Item* parent,
        const Dict& source, const Dict& item, Dict restore, bool captureAudio);
    SceneObject* importMonitorCaptureSource(const base::UnguessableToken& id, Scene* scene,
        Item* parent, const Dict& source, const Dict& item);
    SceneObject* importWindowCaptureSource(const base::UnguessableToken& id, Scene* scene,
        Item* parent, const Dict& source, const Dict& item);
    SceneObject* importGameCaptureSource(const base::UnguessableToken& id, Scene* scene,
        Item* parent, const Dict& source, const Dict& item);
    SceneObject* importScreenCaptureSource(const base::UnguessableToken& id, Scene* scene,
        Item* parent, const Dict& source, const Dict& item);
    SceneObject* importImageSource(const base::UnguessableToken& id, Scene* scene, Item* parent,
        const Dict& source, const Dict& item);
    SceneObject* importMediaSource(const base::UnguessableToken& id, Scene* scene, Item* parent,
        const Dict& source, const Dict& item);
    SceneObject* importTextSource(const base::UnguessableToken& id, Scene* scene, Item* parent,
        const Dict& source, const Dict& item, bool gdiPlus);
    SceneObject* importCameraSource(const base::UnguessableToken& id, Scene* scene, Item* parent,
        const Dict& source, const Dict& item, Dict restore, std::optional<QSizeF> resolution);
    std::optional<QSizeF> parseResolution(const std::string& text, const std::string& quoted);

    // Restores `layer` from `stored` (its identifier and kind added), so a
    // placeholder kind keeps every key.
    void restoreLayerFrom(SceneObject* layer, Dict stored);
    // Placement and audio (common to the builders).
    void restoreFromSceneItemDict(SceneObject* layer, const Dict& item);
    void restoreSceneItemTransforms(SceneObject* layer, bool useSourceSize, QSizeF reference,
        bool relativeSize, const Dict& source, const Dict& item);
    void restoreAudioTrackFromDict(QObject* track, const Dict& source);
    // A local file the collection names, or null (reported) when it is not
    // an existing regular file.
    std::optional<QString> existingLocalFile(const std::string* path);

    base::Value::Dict m_collection;
    obs::SceneCollectionReader m_reader { m_collection };
    std::unique_ptr<QTemporaryFile> m_profileCopy;
    std::unique_ptr<QSettings> m_profile;
    std::optional<int> m_baseWidth;
    std::optional<int> m_baseHeight;
    scoped_refptr<streamcore::RestoreContext> m_context;
    ImportedAudioTracks* const m_audioTracks;
    std::map<QString, SceneObjectSource*> m_kinds;
    std::map<base::UnguessableToken, uint64_t> m_topLevelUseCounts;
    std::map<base::UnguessableToken, uint64_t> m_groupUseCounts;
    std::vector<base::OnceClosure> m_nestedSceneFinalizers;
    std::deque<std::string> m_sceneNames;
    std::set<QString> m_audioDeviceKeys;
    std::map<base::UnguessableToken, int> m_groups;
    bool m_finished = false;
    base::OneShotTimer m_importTimeout;
    base::WeakPtrFactory<SceneCollectionImporter> m_weakFactory { this };
};

} // namespace Orvo
