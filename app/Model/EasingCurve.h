// Copyright Orvo Studio authors.
#pragma once

// The easing curve of a scene transition, as a persisted model object with
// an identifier, a name and a stored form of its own ("version" 1 and
// "type"). Its type has the keys and values of QEasingCurve::Type; qtType
// hands the same value to QML animations typed as Qt's enumeration.
//
// Only the named curves 0 to 44 are accepted: the spline and custom types
// need control points this object does not keep. A stored type outside them,
// or of another type, reads as Linear; a setter call with one is refused.
//
// Threading: main thread only.
// Ownership: as Object; normally the child of its transition.

#include <QtCore/QEasingCurve>
#include <QtQml/qqmlregistration.h>

#include "Model/Object.h"

namespace Orvo {

class EasingCurve : public Object
{
    Q_OBJECT
    Q_PROPERTY(Orvo::EasingCurve::Type type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QEasingCurve::Type qtType READ qtType NOTIFY typeChanged)

public:
    enum class Type : int32_t {
        Linear = 0,
        InQuad,
        OutQuad,
        InOutQuad,
        OutInQuad,
        InCubic,
        OutCubic,
        InOutCubic,
        OutInCubic,
        InQuart,
        OutQuart,
        InOutQuart,
        OutInQuart,
        InQuint,
        OutQuint,
        InOutQuint,
        OutInQuint,
        InSine,
        OutSine,
        InOutSine,
        OutInSine,
        InExpo,
        OutExpo,
        InOutExpo,
        OutInExpo,
        InCirc,
        OutCirc,
        InOutCirc,
        OutInCirc,
        InElastic,
        OutElastic,
        InOutElastic,
        OutInElastic,
        InBack,
        OutBack,
        InOutBack,
        OutInBack,
        InBounce,
        OutBounce,
        InOutBounce,
        OutInBounce,
        InCurve,
        OutCurve,
        SineCurve,
        CosineCurve,
        BezierSpline,
        TCBSpline,
        Custom,
        NCurveTypes,
    };
    Q_ENUM(Type)

    static constexpr int kVersion = 1;
    // The last type this object accepts: the named curves end here.
    static constexpr Type kLastAcceptedType = Type::CosineCurve;

    EasingCurve(base::RepeatingCallback<void()> onChanged, RestoreContextProvider* provider,
        base::UnguessableToken id, QObject* parent);
    ~EasingCurve() override;

    Type type() const { return m_type; }
    // Refuses (with a warning) a type beyond the named curves.
    void setType(Type type);
    QEasingCurve::Type qtType() const { return static_cast<QEasingCurve::Type>(m_type); }

    QString defaultBaseName() const override { return QStringLiteral("EasingCurve"); }

signals:
    void typeChanged();

protected:
    void storeToImpl(base::Value::Dict& dict, bool withId) const override;
    void restoreFromImpl(
        scoped_refptr<streamcore::RestoreContext> context, const base::Value::Dict& dict) override;

private:
    Type m_type = Type::InOutCubic;
};

} // namespace Orvo
