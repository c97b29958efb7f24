// Copyright Orvo Studio authors.
#pragma once

// The switches of features still being tried out. The preferences own one
// instance (their `features`) and store it under "experiments" of
// prefs.json, version 1, every flag under its property name; the features
// themselves read the flags and follow their signals. Nothing here acts on
// a flag.
//
// `radialSceneSwitcher` is not stored: it is off after every start, and a
// stored value of it is never read.
//
// Guarantees: a setter signals only a change, its own signal first and then
// optionsChanged().
//
// Threading: main thread only.
// Ownership: a member of the preferences, without a parent.

#include <QtCore/QObject>

#include "Model/ValueSerializers.h"

namespace Orvo {

class ExperimentalFeatures : public QObject, public AutoSerializer<ExperimentalFeatures>
{
    Q_OBJECT
    Q_PROPERTY(bool displayCaptureCursorZoom READ displayCaptureCursorZoom WRITE
            setDisplayCaptureCursorZoom NOTIFY displayCaptureCursorZoomChanged)
    Q_PROPERTY(bool improvedRTMP READ improvedRTMP WRITE setImprovedRTMP NOTIFY improvedRTMPChanged)
    Q_PROPERTY(bool orvo2Orvo READ orvo2Orvo WRITE setOrvo2Orvo NOTIFY orvo2OrvoChanged)
    Q_PROPERTY(bool radialSceneSwitcher READ radialSceneSwitcher WRITE setRadialSceneSwitcher NOTIFY
            radialSceneSwitcherChanged STORED false)
    Q_PROPERTY(bool vst3Support READ vst3Support WRITE setVst3Support NOTIFY vst3SupportChanged)
    Q_PROPERTY(bool useLiveAF READ useLiveAF WRITE setUseLiveAF NOTIFY useLiveAFChanged)

public:
    ExperimentalFeatures();
    ~ExperimentalFeatures() override;

    int version() const override { return 1; }
    // Every stored version reads as it is.
    void migrate(int, base::Value::Dict*) const override { }

    bool displayCaptureCursorZoom() const { return m_displayCaptureCursorZoom; }
    void setDisplayCaptureCursorZoom(bool on);
    bool improvedRTMP() const { return m_improvedRTMP; }
    void setImprovedRTMP(bool on);
    bool orvo2Orvo() const { return m_orvo2Orvo; }
    void setOrvo2Orvo(bool on);
    bool radialSceneSwitcher() const { return m_radialSceneSwitcher; }
    void setRadialSceneSwitcher(bool on);
    bool vst3Support() const { return m_vst3Support; }
    void setVst3Support(bool on);
    bool useLiveAF() const { return m_useLiveAF; }
    void setUseLiveAF(bool on);

signals:
    void optionsChanged();
    void displayCaptureCursorZoomChanged();
    void improvedRTMPChanged();
    void orvo2OrvoChanged();
    void radialSceneSwitcherChanged();
    void vst3SupportChanged();
    void useLiveAFChanged();

private:
    void set(bool& flag, bool on, void (ExperimentalFeatures::*changed)());

    bool m_displayCaptureCursorZoom = false;
    bool m_improvedRTMP = false;
    bool m_orvo2Orvo = false;
    bool m_radialSceneSwitcher = false;
    bool m_vst3Support = false;
    bool m_useLiveAF = false;
};

} // namespace Orvo
