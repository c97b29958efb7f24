// Copyright Orvo Studio authors.
#pragma once

// One control of a widget layer's property editor, as the widget's schema
// describes it (WidgetSchema builds them): an immutable value whose concrete
// type says which editor to draw. `invisible` controls are listed only while
// the layer shows hidden controls. QML makes them with
// `new Orvo.labelWidgetControl(...)` and friends and reaches the enumeration
// as `WidgetControl.ControlType`.
//
// Threading: a plain value; any thread.

#include <cstdint>

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace Orvo {

class WidgetControl
{
    Q_GADGET
    Q_PROPERTY(ControlType controlType READ controlType CONSTANT)
    Q_PROPERTY(bool invisible READ invisible CONSTANT)

public:
    enum ControlType : int32_t {
        SpinBox = 0,
        TextFieldSlider = 1,
        ColorTextField = 2,
        ComboBox = 3,
        TextField = 4,
        TextArea = 5,
        Switch = 6,
        FontPicker = 7,
        Label = 8,
        Separator = 9,
        Button = 10,
    };
    Q_ENUM(ControlType)

    Q_INVOKABLE WidgetControl() = default;
    virtual ~WidgetControl();

    // The enumerator's name, "SpinBox" to "Button".
    static QString ControlTypeToString(ControlType type);

    ControlType controlType() const { return m_controlType; }
    bool invisible() const { return m_invisible; }

protected:
    WidgetControl(ControlType type, bool invisible);

private:
    ControlType m_controlType = SpinBox;
    bool m_invisible = false;
};

} // namespace Orvo

Q_DECLARE_METATYPE(Orvo::WidgetControl)
