#pragma once
// A fresh process-like state for the saved-data tests: an empty store on disk in a temporary
// directory, the block at its initial values, the built-in key, and a fixed machine id,
// language and date.

#include <gtest/gtest.h>

#include "core/Modules.h"
#include "core/SaveLoadData.h"
#include "localization/LocalizationComponents.h"
#include "platform/device/device.h"
#include "platform/storage/settings_store.h"
#include "platform/storage/temp_dir.h"

class CoreFixture : public ::testing::Test {
  protected:
    static constexpr const char* kDeviceId = "a1b2c3d4e5f60718293a4b5c6d7e8f90";

    void SetUp() override {
        registerLocalizationComponents();
        tl::SettingsStore::openCurrent(dir.path());
        Modules::RestoreInitialValues();
        SaveLoadData::khoaBiMat = SaveLoadData::BuiltInKey();
        tl::Device::overrideUniqueId(kDeviceId);
        tl::Device::overrideSystemLanguage("Unknown");
        tl::Device::setFixedDateTime({2024, 6, 11, 9, 30, 0});
    }
    void TearDown() override {
        tl::SettingsStore::setCurrent(nullptr);
        tl::Device::overrideUniqueId(std::nullopt);
        tl::Device::overrideSystemLanguage(std::nullopt);
        tl::Device::setClock(nullptr);
        Modules::RestoreInitialValues();
    }
    tl::SettingsStore& store() { return tl::SettingsStore::current(); }
    // A new launch: the block starts over and loads from the same store.
    void Relaunch() {
        Modules::RestoreInitialValues();
        SaveLoadData::khoaBiMat = SaveLoadData::BuiltInKey();
        tl::SettingsStore::openCurrent(dir.path());
        Modules::LoadDataSave();
    }

    tl::test::TempDir dir;
};
