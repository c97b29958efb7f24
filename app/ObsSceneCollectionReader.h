// Copyright Orvo Studio authors.
#pragma once

// Reads an OBS Studio scene collection (one JSON object) and finds the
// files of one: the newest collection under "basic/scenes" and the newest
// profile "*basic.ini" under "basic/profiles" of the OBS configuration
// folder ($XDG_CONFIG_HOME/obs-studio). Also the conversions the importer
// needs for OBS's own identifiers and escaped strings.
//
// Collections are outside input: nothing here trusts a key's presence or
// type, and only file names are listed (nothing found is opened here).
//
// Threading: any; it touches no object.

#include <optional>
#include <string_view>

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "base/unguessable_token.h"
#include "base/values.h"

namespace obs {

class SceneCollectionReader
{
public:
    // Reads `collection`, which must outlive the reader.
    explicit SceneCollectionReader(const base::Value::Dict& collection);

    // The first object of "sources" whose `key` equals `value`, or null.
    const base::Value::Dict* FindSourceByKey(std::string_view key, const base::Value& value) const;

    // The OBS configuration folder.
    static QString BaseFolder();
    // Every "*.json" directly in "basic/scenes" of `baseFolder`.
    static QStringList GetAllSceneCollections(const QString& baseFolder);
    // Every "*basic.ini" at any depth below "basic/profiles" of `baseFolder`.
    static QStringList GetAllProfiles(const QString& baseFolder);
    static QString ProfilesFolder(const QString& baseFolder);
    // The path modified last; among equal times the earlier one. Unreadable
    // paths are logged and skipped.
    static std::optional<QString> FindMostRecentlyModifiedFile(const QStringList& paths);
    // OBS's UUID text as a token: dashes removed, 32 hexadecimal digits,
    // not all zero.
    static std::optional<base::UnguessableToken> UUIDToUnguessableToken(std::string_view text);
    // Undoes OBS's escaping of window and device strings: "#22" -> "#",
    // then "#3A" -> ":".
    static QString DecodeOBSString(const QString& text);

private:
    const base::Value::Dict& m_collection;
};

} // namespace obs
