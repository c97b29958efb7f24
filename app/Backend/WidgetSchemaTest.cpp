// Copyright Orvo Studio authors.
#include "WidgetSchema.h"

#include <limits>

#include <gtest/gtest.h>
#include <QtCore/QCoreApplication>
#include <QtGui/QColor>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include "ColorTextFieldWidgetControl.h"
#include "ComboBoxWidgetControl.h"
#include "LabelWidgetControl.h"
#include "SpinBoxWidgetControl.h"
#include "TextFieldSliderWidgetControl.h"
#include "base/test/scoped_log_capture.h"

namespace Orvo {
namespace {

class WidgetSchemaTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "widget_control_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
    }

    QJSValue schema(const char* json) { return m_engine.evaluate(QStringLiteral("(%1)").arg(QLatin1String(json))); }

    // The warnings logged while `run` runs.
    template <typename Run>
    static std::vector<std::string> warningsOf(Run run)
    {
        base::test::ScopedLogCapture log(base::test::ScopedLogCapture::Part::kMessageTrimmed,
                                         base::test::ScopedLogCapture::Disposition::kSwallow);
        run();
        return log.lines();
    }

    QQmlEngine m_engine;
};

TEST_F(WidgetSchemaTest, PropertyNamesAreMatchedWholeAndReservedWordsRefused)
{
    const struct {
        const char* name;
        bool valid;
    } kCases[] = {
        {"speed", true},
        {"_private2", true},
        {"2fast", false},
        {"default", false},
        {"", false},
        {"a b", false},
        // A name that would carry a declaration into the generated source.
        {"x\n    property var y", false},
        {"x; Component.onCompleted: {}", false},
        {"naïve", false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(!WidgetSchema::invalidNameReason(QString::fromUtf8(c.name)).has_value(), c.valid) << c.name;
}

TEST_F(WidgetSchemaTest, PropertiesKeepValidEntriesWithTheirDefaults)
{
    QList<WidgetProperty> properties;
    const std::vector<std::string> warnings = warningsOf([&] {
        properties = WidgetSchema::propertiesFromSchema(schema(R"({"properties": [
            {"name": "count", "type": "int"},
            {"name": "tint", "type": "color"},
            {"name": "title", "type": "string", "defaultValue": "Hello"},
            {"name": "shown", "type": "bool", "defaultValue": null},
            {"name": "default", "type": "int"},
            {"name": "2fast", "type": "int"},
            {"name": "ratio", "type": "float"},
            {"type": "int"},
            {"name": 7, "type": "int"},
            {"name": "noType"}
        ]})"));
    });
    ASSERT_EQ(properties.size(), 4);
    EXPECT_EQ(properties[0].name(), QStringLiteral("count"));
    EXPECT_TRUE(properties[0].defaultValue().strictlyEquals(QJSValue(0)));
    EXPECT_EQ(properties[1].type(), WidgetProperty::Color);
    EXPECT_EQ(properties[1].defaultValue().toString(), QStringLiteral("#FFFFFF"));
    EXPECT_EQ(properties[2].defaultValue().toString(), QStringLiteral("Hello"));
    // A present key counts whatever its value.
    EXPECT_TRUE(properties[3].defaultValue().isNull());
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Widget property has invalid name: 'default' is a reserved keyword in QML or JavaScript.",
                            "Widget property has invalid name: Property name must start with a letter or "
                            "underscore, followed by letters, digits, or underscores.",
                            "Unknown widget property type: float",
                            "Widget property has no name.",
                            "Widget property name is not a string.",
                            "Widget property has no type.",
                        }));
}

TEST_F(WidgetSchemaTest, StateObjectDeclaresPropertiesAndSignals)
{
    const QList<WidgetProperty> properties = WidgetSchema::propertiesFromSchema(
        schema(R"({"properties": [{"name": "count", "type": "int"}, {"name": "tint", "type": "color"}]})"));
    QStringList signalNames;
    const std::vector<std::string> warnings = warningsOf([&] {
        signalNames = WidgetSchema::signalsFromSchema(
            schema(R"({"signals": [{"name": "restart"}, {"name": "on"}, {"nom": "x"}]})"));
    });
    EXPECT_EQ(signalNames, QStringList{QStringLiteral("restart")});
    EXPECT_EQ(warnings.size(), 2u);
    const QString source = WidgetSchema::stateObjectSource(properties, signalNames);
    EXPECT_EQ(source, QStringLiteral("import QtQuick\nQtObject {\n    property int count\n    property color tint\n"
                                     "    signal restart()\n}\n"));
    // A property made elsewhere with a bad name stays out of the source.
    const QList<WidgetProperty> foreign{WidgetProperty(QStringLiteral("x\n    signal y"), WidgetProperty::Int, {})};
    warningsOf([&] {
        EXPECT_EQ(WidgetSchema::stateObjectSource(foreign, {}), QStringLiteral("import QtQuick\nQtObject {\n}\n"));
    });
}

TEST_F(WidgetSchemaTest, StateObjectStartsAtTheDefaults)
{
    const QList<WidgetProperty> properties = WidgetSchema::propertiesFromSchema(schema(R"({"properties": [
        {"name": "count", "type": "int", "defaultValue": 3},
        {"name": "tint", "type": "color"},
        {"name": "shown", "type": "bool"}
    ]})"));
    const std::unique_ptr<QObject> state =
        WidgetSchema::createStateObject(&m_engine, properties, {QStringLiteral("restart")});
    ASSERT_TRUE(state);
    EXPECT_EQ(state->property("count").toInt(), 3);
    EXPECT_EQ(state->property("tint").value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(state->property("shown"), QVariant(false));
    EXPECT_GE(state->metaObject()->indexOfSignal("restart()"), 0);
}

TEST_F(WidgetSchemaTest, ControlsTakeTheirFieldsOrTheirDefaults)
{
    QVariantList controls;
    const std::vector<std::string> warnings = warningsOf([&] {
        controls = WidgetSchema::controlsFromSchema(schema(R"({"controls": [
            {"controlType": "SpinBox", "property": "count"},
            {"controlType": "TextFieldSlider", "property": "gain", "valueMapping": "linear", "decimals": 2.5},
            {"controlType": "TextFieldSlider", "property": "gain", "valueMapping": "log", "decimals": 2},
            {"controlType": "ColorTextField", "property": "tint", "showOpacityField": false},
            {"controlType": "ColorTextField", "property": "tint"},
            {"controlType": "Label", "text": 5, "invisible": "yes"},
            {"controlType": "ComboBox", "property": "mode", "items": ["a", "b"]},
            {"controlType": "spinbox", "property": "count"},
            {"controlType": "ComboBox", "property": "mode"},
            {"controlType": "Button", "triggerSignalOnClick": ""},
            {"controlType": "Switch"},
            {"property": "count"}
        ]})"));
    });
    ASSERT_EQ(controls.size(), 7);
    const auto spinBox = controls[0].value<SpinBoxWidgetControl>();
    EXPECT_EQ(spinBox.from().toInt(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(spinBox.to().toInt(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(spinBox.property(), QStringLiteral("count"));
    const auto linear = controls[1].value<TextFieldSliderWidgetControl>();
    EXPECT_TRUE(linear.valueMapping().isEmpty());
    EXPECT_EQ(linear.decimals(), 0);
    const auto log = controls[2].value<TextFieldSliderWidgetControl>();
    EXPECT_EQ(log.valueMapping(), QStringLiteral("log"));
    EXPECT_EQ(log.decimals(), 2);
    EXPECT_FALSE(controls[3].value<ColorTextFieldWidgetControl>().showOpacityField());
    EXPECT_TRUE(controls[4].value<ColorTextFieldWidgetControl>().showOpacityField());
    const auto label = controls[5].value<LabelWidgetControl>();
    EXPECT_TRUE(label.text().isEmpty());
    EXPECT_FALSE(label.invisible());
    EXPECT_EQ(label.controlType(), WidgetControl::Label);
    EXPECT_EQ(controls[6].value<ComboBoxWidgetControl>().items().property(1).toString(), QStringLiteral("b"));
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Unknown widget property control type: spinbox",
                            "ComboBox control needs items value.",
                            "Widget button control triggerSignalOnClick value is not a string.",
                            "Widget input control has no property target.",
                            "Widget control has no controlType.",
                        }));
}

TEST_F(WidgetSchemaTest, LogSliderMapsPositionTwoToNinetyNine)
{
    EXPECT_DOUBLE_EQ(TextFieldSliderWidgetControl::logPositionToValue(2), 99);
    EXPECT_DOUBLE_EQ(TextFieldSliderWidgetControl::logPositionToValue(-2), -99);
    EXPECT_DOUBLE_EQ(TextFieldSliderWidgetControl::logValueToPosition(99), 2);
    EXPECT_DOUBLE_EQ(TextFieldSliderWidgetControl::logValueToPosition(0), 0);
}

TEST_F(WidgetSchemaTest, DefaultsCompareColoursAsColoursAndOthersStrictly)
{
    const WidgetProperty tint(QStringLiteral("tint"), WidgetProperty::Color, QJSValue(QStringLiteral("#FFFFFF")));
    EXPECT_TRUE(tint.equalsDefaultValue(m_engine.toScriptValue(QColor(Qt::white))));
    EXPECT_TRUE(tint.equalsDefaultValue(QJSValue(QStringLiteral("#ffffff"))));
    EXPECT_FALSE(tint.equalsDefaultValue(m_engine.toScriptValue(QColor(Qt::black))));
    const WidgetProperty count(QStringLiteral("count"), WidgetProperty::Int, QJSValue(0));
    EXPECT_TRUE(count.equalsDefaultValue(QJSValue(0)));
    EXPECT_FALSE(count.equalsDefaultValue(QJSValue(QStringLiteral("0"))));
    EXPECT_EQ(WidgetControl::ControlTypeToString(WidgetControl::TextFieldSlider), QStringLiteral("TextFieldSlider"));
    EXPECT_EQ(WidgetProperty::TypeToString(WidgetProperty::Real), QStringLiteral("real"));
}

} // namespace
} // namespace Orvo
