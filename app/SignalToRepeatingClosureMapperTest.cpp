// Copyright Orvo Studio authors.
#include "SignalToRepeatingClosureMapper.h"

#include <string>

#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <gtest/gtest.h>

#include "base/functional/bind.h"

namespace Orvo {
namespace {

void Append(std::string* log, char c) { log->push_back(c); }

TEST(SignalToRepeatingClosureMapperTest, NotifyRunsEachSubscriptionInOrder)
{
    struct Case {
        const char* subscriptions;
        int notifies;
        const char* expected;
    };
    const Case cases[] = {
        { "", 1, "" },
        { "a", 0, "" },
        { "a", 2, "aa" },
        { "ab", 1, "ab" },
        // A closure subscribed twice runs twice per notify.
        { "aba", 1, "aba" },
    };
    for (const Case& c : cases) {
        std::string log;
        SignalToRepeatingClosureMapper mapper;
        for (const char* s = c.subscriptions; *s; ++s)
            mapper.subscribe(base::BindRepeating(&Append, &log, *s));
        for (int i = 0; i < c.notifies; ++i)
            mapper.notify();
        EXPECT_EQ(log, c.expected) << c.subscriptions << " x" << c.notifies;
    }
}

TEST(SignalToRepeatingClosureMapperTest, ConstructorClosureRunsFirstAndSignalsReachIt)
{
    std::string log;
    SignalToRepeatingClosureMapper::Ptr mapper(
        new SignalToRepeatingClosureMapper(base::BindRepeating(&Append, &log, 'x')));
    mapper->subscribe(base::BindRepeating(&Append, &log, 'y'));

    // A model object's change signal, connected by member-function pointer.
    QTimer source;
    QObject::connect(&source, &QTimer::objectNameChanged, mapper.get(),
                     &SignalToRepeatingClosureMapper::notify);
    source.setObjectName(QStringLiteral("one"));
    source.setObjectName(QStringLiteral("one"));
    source.setObjectName(QStringLiteral("two"));
    EXPECT_EQ(log, "xyxy");
}

TEST(SignalToRepeatingClosureMapperTest, ClosureSubscribingDuringNotifyRunsFromTheNextOne)
{
    std::string log;
    SignalToRepeatingClosureMapper mapper;
    mapper.subscribe(base::BindRepeating(
        [](SignalToRepeatingClosureMapper* m, std::string* out) {
            out->push_back('s');
            m->subscribe(base::BindRepeating(&Append, out, 'n'));
        },
        &mapper, &log));
    mapper.notify();
    EXPECT_EQ(log, "s");
    mapper.notify();
    EXPECT_EQ(log, "ssn");
}

} // namespace
} // namespace Orvo
