// Copyright Orvo Studio authors.
#include "Importer.h"

namespace Orvo {

Importer::Importer()
    : QObject(nullptr)
{
}

Importer::~Importer() = default;

void Importer::cancelImport() { finish(true); }

void Importer::finish(bool wasCanceled)
{
    if (m_finished)
        return;
    m_finished = true;
    emit importFinished(wasCanceled);
}

} // namespace Orvo
