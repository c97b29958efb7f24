// Copyright Orvo Studio authors.
#include "ErrorHandler.h"

#include <QtQml/QJSEngine>
#include <gtest/gtest.h>

#include "Model/ModelTestSupport.h"
#include "base/functional/bind.h"

namespace Orvo {
namespace {

using test::RecordingRestoreContext;

class ErrorHandlerTest : public test::ModelTest
{
protected:
    scoped_refptr<RecordingRestoreContext> makePass()
    {
        return RecordingRestoreContext::Create(
            base::BindOnce([](std::optional<streamcore::Errors>* out,
                               streamcore::Errors errors) { *out = std::move(errors); },
                &m_passErrors));
    }

    static streamcore::Error Record(const char* name)
    {
        streamcore::Error error;
        error.name = name;
        error.severity = streamcore::Error::Severity::kWarning;
        return error;
    }

    std::optional<streamcore::Errors> m_passErrors;
};

TEST_F(ErrorHandlerTest, RecordsGoToThePassWhileRestoringAndToTheLogOtherwise)
{
    ErrorHandler handler;
    handler.logError(Record("before"));
    handler.beginRestore(makePass(), "Orvo::Scene");
    handler.logError(Record("during"));
    EXPECT_TRUE(handler.endRestore());
    EXPECT_FALSE(handler.endRestore());
    handler.logError(Record("after"));

    ASSERT_TRUE(m_passErrors);
    ASSERT_EQ(m_passErrors->size(), 1u);
    EXPECT_EQ(m_passErrors->front().name, "during");
    ASSERT_EQ(m_services.loggedErrors.size(), 2u);
    EXPECT_EQ(m_services.loggedErrors[1].name, "after");
    m_taskEnvironment.FastForwardBy(base::Seconds(20));
    EXPECT_EQ(m_passErrors->size(), 1u) << "no time-out after the end";
}

TEST_F(ErrorHandlerTest, TimeOutCountsFromTheLatestStartAndKeepsTheLastDescriptor)
{
    ErrorHandler handler;
    handler.beginRestore(RecordingRestoreContext::Create(), "Orvo::Item");
    m_taskEnvironment.FastForwardBy(base::Seconds(6));
    handler.beginRestore(makePass(), "");
    m_taskEnvironment.FastForwardBy(base::Seconds(9));
    EXPECT_TRUE(handler.isRestoring());
    m_taskEnvironment.FastForwardBy(base::Seconds(1));
    EXPECT_FALSE(handler.isRestoring());
    ASSERT_TRUE(m_passErrors);
    ASSERT_EQ(m_passErrors->size(), 1u);
    EXPECT_EQ(m_passErrors->front().name, "Restore Timeout");
    EXPECT_EQ(
        m_passErrors->front().description, "Restoring \"Orvo::Item\" took longer than expected.");
}

TEST_F(ErrorHandlerTest, JavaScriptErrorsAreNamedAfterTheirType)
{
    QJSEngine engine;
    struct Case
    {
        const char* script;
        const char* name;
    };
    const Case cases[] = {
        { "null.x", "Type Error" },
        { "undefinedName", "Reference Error" },
        { "throw new RangeError('too far')", "Range Error" },
        { "throw new Error('plain')", "Generic Error" },
    };
    for (const Case& c : cases) {
        const streamcore::Error error
            = ErrorHandler::ErrorFromJSValue(engine.evaluate(QString::fromLatin1(c.script)));
        EXPECT_EQ(error.name, c.name) << c.script;
        EXPECT_EQ(error.severity, streamcore::Error::Severity::kError);
        EXPECT_EQ(error.category, streamcore::Error::Category::kUnspecified);
    }
    EXPECT_EQ(*ErrorHandler::ErrorFromJSValue(engine.evaluate("throw new RangeError('too far')"))
                   .description,
        "RangeError: too far");
}

} // namespace
} // namespace Orvo
