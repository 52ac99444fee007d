#pragma once
// The translation tables as the game starts with them: read from the content folder, with the
// state block at its initial values; whatever a test changes is put back afterwards.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Modules.h"
#include "localization/AllLanguages.h"

class LanguagesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Modules::RestoreInitialValues();
        AllLanguages::load(AllLanguages::defaultFile());
    }
    void TearDown() override {
        Modules::RestoreInitialValues();
        AllLanguages::load(AllLanguages::defaultFile());
    }

    static const AllLanguages& tables() { return AllLanguages::get(); }

    // Every entry of every key, named for failure messages ("heroInfoHoverboard[3]").
    struct NamedTexts {
        std::string name;
        const AllLanguages::Texts* texts;
    };
    static std::vector<NamedTexts> everyEntry() {
        std::vector<NamedTexts> entries;
        for (const auto& key : AllLanguages::plainKeys())
            entries.push_back({std::string(key.name), &(tables().*key.member)});
        for (const auto& key : AllLanguages::listKeys()) {
            const AllLanguages::TextList& list = tables().*key.member;
            for (std::size_t i = 0; i < list.size(); ++i)
                entries.push_back(
                    {std::string(key.name) + "[" + std::to_string(i) + "]", &list[i]});
        }
        return entries;
    }
};
