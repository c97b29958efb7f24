// Copyright Orvo Studio authors.
#include "components/prefs/pref_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/functional/bind.h"
#include "base/run_loop.h"
#include "base/test/task_environment.h"
#include "base/values.h"
#include "components/prefs/json_pref_store.h"
#include "components/prefs/pref_change_registrar.h"
#include "components/prefs/pref_registry_simple.h"
#include "components/prefs/pref_service_factory.h"
#include "components/prefs/scoped_user_pref_update.h"

namespace {

class PrefServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_dir_.CreateUniqueTempDir());
    path_ = temp_dir_.GetPath().Append("prefs.json");
    registry_ = base::MakeRefCounted<PrefRegistrySimple>();
    registry_->RegisterBooleanPref("flag", true);
    registry_->RegisterIntegerPref("count", 7);
    registry_->RegisterDoublePref("ratio", 0.5);
    registry_->RegisterStringPref("name", "default");
    registry_->RegisterFilePathPref("folder", base::FilePath("/videos"));
    registry_->RegisterListPref("items");
    registry_->RegisterDictionaryPref("ui.store");
    registry_->RegisterIntegerPref("lossy", 0, PrefRegistry::LOSSY_PREF);
  }

  std::unique_ptr<PrefService> MakeService() {
    PrefServiceFactory factory;
    factory.set_user_prefs(base::MakeRefCounted<JsonPrefStore>(path_));
    factory.set_read_error_callback(base::BindRepeating(
        [](std::vector<PersistentPrefStore::PrefReadError>* errors,
           PersistentPrefStore::PrefReadError error) { errors->push_back(error); },
        &read_errors_));
    return factory.Create(registry_);
  }

  static void Commit(PrefService* prefs) {
    base::RunLoop run_loop;
    prefs->CommitPendingWrite(run_loop.QuitClosure());
    run_loop.Run();
  }

  std::string FileContents() const {
    std::string contents;
    return base::ReadFileToString(path_, &contents) ? contents : "<missing>";
  }

  base::ScopedTempDir temp_dir_;
  // Destroyed before the directory, so the writes it flushes land there.
  base::test::TaskEnvironment task_environment_{base::test::TaskEnvironment::TimeSource::MOCK_TIME};
  base::FilePath path_;
  scoped_refptr<PrefRegistrySimple> registry_;
  std::vector<PersistentPrefStore::PrefReadError> read_errors_;
};

TEST_F(PrefServiceTest, ReadsDefaultsOnAFirstRun) {
  auto prefs = MakeService();

  EXPECT_EQ(prefs->GetInitializationStatus(),
            PrefService::INITIALIZATION_STATUS_CREATED_NEW_PREF_STORE);
  EXPECT_EQ(read_errors_, std::vector{PersistentPrefStore::PREF_READ_ERROR_NO_FILE});
  EXPECT_TRUE(prefs->GetBoolean("flag"));
  EXPECT_EQ(prefs->GetInteger("count"), 7);
  EXPECT_EQ(prefs->GetDouble("ratio"), 0.5);
  EXPECT_EQ(prefs->GetString("name"), "default");
  EXPECT_EQ(prefs->GetFilePath("folder"), base::FilePath("/videos"));
  EXPECT_TRUE(prefs->GetList("items").empty());
  EXPECT_TRUE(prefs->GetDict("ui.store").empty());
  EXPECT_FALSE(prefs->HasPrefPath("count"));
  EXPECT_EQ(prefs->FindPreference("unknown"), nullptr);
  ASSERT_NE(prefs->FindPreference("count"), nullptr);
  EXPECT_TRUE(prefs->FindPreference("count")->IsDefaultValue());
}

TEST_F(PrefServiceTest, StoredValuesOfTheRegisteredTypeWinAndOthersReadAsTheDefault) {
  ASSERT_TRUE(base::WriteFile(path_, R"({
    "flag": "yes", "count": 1.0, "ratio": 2, "name": 5, "folder": [],
    "items": {}, "ui": {"store": [1]}, "lossy": 3
  })"));
  auto prefs = MakeService();
  ASSERT_EQ(prefs->GetInitializationStatus(), PrefService::INITIALIZATION_STATUS_SUCCESS);

  const char* wrong_type[] = {"flag", "count", "ratio", "name", "folder", "items", "ui.store"};
  for (const char* name : wrong_type) {
    SCOPED_TRACE(name);
    EXPECT_EQ(prefs->GetValue(name), *prefs->GetDefaultPrefValue(name));
    EXPECT_FALSE(prefs->HasPrefPath(name));
    EXPECT_EQ(prefs->GetUserPrefValue(name), nullptr);
  }
  EXPECT_EQ(prefs->GetInteger("lossy"), 3);
  EXPECT_TRUE(prefs->HasPrefPath("lossy"));
}

TEST_F(PrefServiceTest, ValuesSetInOneRunAreReadInTheNext) {
  {
    auto prefs = MakeService();
    prefs->SetBoolean("flag", false);
    prefs->SetInteger("count", 42);
    prefs->SetDouble("ratio", 2.0);
    prefs->SetString("name", "Studio");
    prefs->SetFilePath("folder", base::FilePath("/tmp/x"));
    prefs->SetList("items", base::Value::List().Append("a").Append(1));
    prefs->SetDict("ui.store", base::Value::Dict().Set("main", "geometry"));
    Commit(prefs.get());
  }
  EXPECT_EQ(FileContents(),
            R"({"count":42,"flag":false,"folder":"/tmp/x","items":["a",1],"name":"Studio",)"
            R"("ratio":2.0,"ui":{"store":{"main":"geometry"}}})");

  auto prefs = MakeService();
  EXPECT_EQ(prefs->GetInitializationStatus(), PrefService::INITIALIZATION_STATUS_SUCCESS);
  EXPECT_FALSE(prefs->GetBoolean("flag"));
  EXPECT_EQ(prefs->GetInteger("count"), 42);
  EXPECT_EQ(prefs->GetDouble("ratio"), 2.0);
  EXPECT_EQ(prefs->GetString("name"), "Studio");
  EXPECT_EQ(prefs->GetFilePath("folder"), base::FilePath("/tmp/x"));
  EXPECT_EQ(prefs->GetList("items"), base::Value::List().Append("a").Append(1));
  EXPECT_EQ(prefs->GetDict("ui.store"), base::Value::Dict().Set("main", "geometry"));
  EXPECT_FALSE(prefs->FindPreference("count")->IsDefaultValue());

  prefs->ClearPref("count");
  EXPECT_EQ(prefs->GetInteger("count"), 7);
  EXPECT_FALSE(prefs->HasPrefPath("count"));
}

TEST_F(PrefServiceTest, ACorruptFileReportsAnErrorAndTheDefaultsApply) {
  ASSERT_TRUE(base::WriteFile(path_, "{\"count\": 3,"));
  auto prefs = MakeService();

  EXPECT_EQ(prefs->GetInitializationStatus(), PrefService::INITIALIZATION_STATUS_ERROR);
  EXPECT_EQ(read_errors_, std::vector{PersistentPrefStore::PREF_READ_ERROR_JSON_PARSE});
  EXPECT_EQ(prefs->GetInteger("count"), 7);
  std::string kept;
  ASSERT_TRUE(base::ReadFileToString(base::FilePath(path_.value() + ".bad"), &kept));
  EXPECT_EQ(kept, "{\"count\": 3,");
}

TEST_F(PrefServiceTest, RegistrarRunsCallbacksForEachRealChange) {
  auto prefs = MakeService();
  std::vector<std::string> heard;
  PrefChangeRegistrar registrar;
  registrar.Init(prefs.get());
  registrar.Add("count",
                base::BindRepeating([](std::vector<std::string>* heard,
                                       const std::string& name) { heard->push_back(name); },
                                    &heard));
  int store_changes = 0;
  registrar.Add("ui.store", base::BindRepeating([](int* n) { ++*n; }, &store_changes));

  prefs->SetInteger("count", 8);
  prefs->SetInteger("count", 8);  // No change, no call.
  prefs->SetInteger("count", 9);
  prefs->ClearPref("count");
  prefs->ClearPref("count");          // Nothing stored any more, no call.
  prefs->SetString("name", "other");  // Not watched.
  EXPECT_EQ(heard, (std::vector<std::string>{"count", "count", "count"}));

  { ScopedDictPrefUpdate unused(prefs.get(), "ui.store"); }
  EXPECT_EQ(store_changes, 0);  // Get() never called: nothing changed.
  {
    ScopedDictPrefUpdate update(prefs.get(), "ui.store");
    update->Set("a", 1);
    update->Set("b", 2);
    EXPECT_EQ(store_changes, 0);  // Told once, when the update ends.
  }
  EXPECT_EQ(store_changes, 1);
  EXPECT_EQ(prefs->GetDict("ui.store"), base::Value::Dict().Set("a", 1).Set("b", 2));

  registrar.Remove("count");
  prefs->SetInteger("count", 10);
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_TRUE(registrar.IsObserved("ui.store"));
  EXPECT_FALSE(registrar.IsObserved("count"));
}

TEST_F(PrefServiceTest, ACallbackMayRemoveWatchesWhileBeingRun) {
  auto prefs = MakeService();
  PrefChangeRegistrar first;
  PrefChangeRegistrar second;
  first.Init(prefs.get());
  second.Init(prefs.get());
  int second_calls = 0;
  first.Add("count",
            base::BindRepeating([](PrefChangeRegistrar* other) { other->RemoveAll(); }, &second));
  second.Add("count", base::BindRepeating([](int* n) { ++*n; }, &second_calls));

  prefs->SetInteger("count", 1);

  EXPECT_EQ(second_calls, 0);
  EXPECT_TRUE(second.IsEmpty());
}

TEST_F(PrefServiceTest, ScopedUpdatesStartFromACopyOfTheDefault) {
  registry_->RegisterListPref("seeded", base::Value::List().Append("x"));
  auto prefs = MakeService();
  {
    ScopedListPrefUpdate update(prefs.get(), "seeded");
    update->Append("y");
  }
  EXPECT_EQ(prefs->GetList("seeded"), base::Value::List().Append("x").Append("y"));
  EXPECT_EQ(*prefs->GetDefaultPrefValue("seeded"), base::Value::List().Append("x"));
  Commit(prefs.get());
  EXPECT_NE(FileContents().find(R"("seeded":["x","y"])"), std::string::npos);
}

TEST_F(PrefServiceTest, LossyPreferencesAreWrittenByTheNextCommit) {
  auto prefs = MakeService();
  prefs->SetInteger("lossy", 5);
  task_environment_.FastForwardBy(base::Minutes(1));
  task_environment_.RunUntilIdle();
  EXPECT_EQ(FileContents(), "<missing>");

  Commit(prefs.get());
  EXPECT_EQ(FileContents(), R"({"lossy":5})");
}

using PrefServiceDeathTest = PrefServiceTest;

TEST_F(PrefServiceDeathTest, MisuseByTheCallerStopsTheProcess) {
  auto prefs = MakeService();
  EXPECT_DEATH(prefs->GetInteger("unregistered"), "unregistered pref: unregistered");
  EXPECT_DEATH(prefs->SetInteger("unregistered", 1), "unregistered pref: unregistered");
  EXPECT_DEATH(prefs->SetString("count", "seven"), "Trying to set pref count of type integer");
  EXPECT_DEATH(prefs->GetString("count"), "");
}

}  // namespace
