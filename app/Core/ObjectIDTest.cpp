// Copyright Orvo Studio authors.
#include "Core/ObjectID.h"

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <QtCore/QDebug>
#include <gtest/gtest.h>

#include "Core/ObjectIDPtr.h"
#include "Core/TestIdentifiedObject.h"
#include "base/functional/bind.h"
#include "streamcore/crashpad.h"

namespace Orvo {
namespace {

// A second identified class, to show that lookups keep to the class asked for.
class OtherIdentifiedObject : public TestIdentifiedObject
{
    Q_OBJECT

public:
    using TestIdentifiedObject::TestIdentifiedObject;
};

struct Report
{
    streamcore::Error::Severity severity;
    std::string message;
    std::string id;
    std::string objectType;
};

// Collects the error reports sent while it lives.
class ScopedReportCollector
{
public:
    ScopedReportCollector()
    {
        streamcore::crashpad::SetErrorReportObserverForTesting(base::BindRepeating(
            [](std::vector<Report>* out, streamcore::Error::Severity severity,
                std::string_view message, const std::optional<base::Value>& extra) {
                Report report { severity, std::string(message), {}, {} };
                if (extra && extra->is_dict()) {
                    if (const std::string* id = extra->GetDict().FindString("id"))
                        report.id = *id;
                    if (const std::string* type = extra->GetDict().FindString("objectType"))
                        report.objectType = *type;
                }
                out->push_back(report);
            },
            &reports));
    }
    ~ScopedReportCollector() { streamcore::crashpad::SetErrorReportObserverForTesting({}); }

    std::vector<Report> reports;
};

TEST(ObjectIDTest, TextFormIsTheTokensBytesInMemoryOrder)
{
    const base::UnguessableToken token
        = *base::UnguessableToken::Deserialize(0x0123456789ABCDEFull, 0xFEDCBA9876543210ull);
    EXPECT_EQ(ObjectIDToDebugString(token), "EFCDAB89674523011032547698BADCFE");

    const std::regex upper_hex("^[0-9A-F]{32}$");
    for (int i = 0; i < 100; ++i) {
        const std::string text = ObjectIDToDebugString(base::UnguessableToken::Create());
        EXPECT_TRUE(std::regex_match(text, upper_hex)) << text;
    }
}

TEST(ObjectIDTest, IdentifierIsMadeOnceAndRegistered)
{
    TestIdentifiedObject object;
    const base::UnguessableToken id = object.id();

    EXPECT_FALSE(id.is_empty());
    EXPECT_EQ(object.id(), id);
    EXPECT_EQ(internal::LookupObjectIDImpl(id), &object);
    EXPECT_EQ(TestIdentifiedObject::LookupByID(id), &object);
}

TEST(ObjectIDTest, DetachedIdentifierNoLongerResolvesAndANewOneIsMade)
{
    TestIdentifiedObject object;
    const base::UnguessableToken old_id = object.id();

    EXPECT_EQ(object.DetachID(), old_id);

    EXPECT_EQ(internal::LookupObjectIDImpl(old_id), nullptr);
    const base::UnguessableToken new_id = object.id();
    EXPECT_NE(new_id, old_id);
    EXPECT_EQ(internal::LookupObjectIDImpl(new_id), &object);
}

TEST(ObjectIDTest, DestroyedObjectsWithdrawTheirIdentifiers)
{
    auto object = std::make_unique<TestIdentifiedObject>();
    const base::UnguessableToken id = object->id();
    object.reset();
    EXPECT_EQ(internal::LookupObjectIDImpl(id), nullptr);
    EXPECT_EQ(internal::LookupObjectIDImpl(base::UnguessableToken()), nullptr);
}

TEST(ObjectIDTest, RestoringTheSameIdentifierChangesNothing)
{
    ScopedReportCollector collector;
    const base::UnguessableToken id = base::UnguessableToken::Create();
    TestIdentifiedObject object(id);

    object.RestoreID(id);

    EXPECT_EQ(object.id(), id);
    EXPECT_EQ(internal::LookupObjectIDImpl(id), &object);
    EXPECT_TRUE(collector.reports.empty());
}

TEST(ObjectIDTest, ACollisionIsReportedAndTheFirstObjectKeepsTheIdentifier)
{
    ScopedReportCollector collector;
    TestIdentifiedObject first;
    const base::UnguessableToken id = first.id();

    auto duplicate = std::make_unique<OtherIdentifiedObject>(id);

    ASSERT_EQ(collector.reports.size(), 1u);
    EXPECT_EQ(collector.reports[0].severity, streamcore::Error::Severity::kError);
    EXPECT_EQ(collector.reports[0].message, "Id collision detected");
    EXPECT_EQ(collector.reports[0].id, ObjectIDToDebugString(id));
    EXPECT_EQ(collector.reports[0].objectType, "Orvo::TestIdentifiedObject");
    EXPECT_EQ(duplicate->id(), id);
    EXPECT_EQ(internal::LookupObjectIDImpl(id), &first);

    // The duplicate going away must not take the first one's entry with it.
    duplicate.reset();
    EXPECT_EQ(internal::LookupObjectIDImpl(id), &first);
}

TEST(ObjectIDTest, CollisionWithoutARegisteredObjectLeavesOutItsType)
{
    ScopedReportCollector collector;
    const base::UnguessableToken id = base::UnguessableToken::Create();
    OnIdRestoreCollision(id, nullptr);
    ASSERT_EQ(collector.reports.size(), 1u);
    EXPECT_EQ(collector.reports[0].id, ObjectIDToDebugString(id));
    EXPECT_EQ(collector.reports[0].objectType, "");
}

TEST(ObjectIDTest, PointerResolvesOnlyToItsOwnClass)
{
    OtherIdentifiedObject other;
    TestIdentifiedObject base;

    EXPECT_EQ(ObjectIDPtr<OtherIdentifiedObject>(other.id()).get(), &other);
    EXPECT_EQ(ObjectIDPtr<TestIdentifiedObject>(other.id()).get(), &other);
    EXPECT_EQ(ObjectIDPtr<QObject>(base.id()).get(), &base);
    EXPECT_EQ(ObjectIDPtr<OtherIdentifiedObject>(base.id()).get(), nullptr);
    EXPECT_EQ(ObjectIDPtr<TestIdentifiedObject>().get(), nullptr);
    EXPECT_FALSE(ObjectIDPtr<OtherIdentifiedObject>(base::UnguessableToken::Create()));
}

TEST(ObjectIDTest, PointerDebugPrint)
{
    const base::UnguessableToken token
        = *base::UnguessableToken::Deserialize(0x0123456789ABCDEFull, 0xFEDCBA9876543210ull);
    QString text;
    QDebug(&text) << ObjectIDPtr<TestIdentifiedObject>(token) << "next";
    // Only the stream's own separator follows; nothing is quoted or spaced inside.
    EXPECT_EQ(text.toStdString(), "ObjectIDPtr(id: EFCDAB89674523011032547698BADCFE) next ");
}

TEST(ObjectIDDeathTest, RestoringAnEmptyIdentifierStopsTheProcess)
{
    TestIdentifiedObject object;
    EXPECT_DEATH(object.RestoreID(base::UnguessableToken()), "Attempted to restore an empty ID");
}

TEST(ObjectIDDeathTest, ChangingAnIdentifierStopsTheProcess)
{
    TestIdentifiedObject object;
    object.id();
    EXPECT_DEATH(object.RestoreID(base::UnguessableToken::Create()), "Check failed: m_id == id");
}

} // namespace
} // namespace Orvo

#include "ObjectIDTest.moc"
