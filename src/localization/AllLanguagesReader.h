#pragma once
// Reading the translation table file: the language list and every text key in every language,
// each checked (present, non-empty, no unknown names; the JSON parser refuses text that is not
// UTF-8). A fault is a ContentError naming the file and the field ("texts.menuTapToPlay.RU").
//
// Entries may name "{gameName}" and "{coinBonusInvite}"; they are filled in here, which is what
// makes the built entries (the share texts, the invitation note) follow their sources.

#include <filesystem>

#include "localization/AllLanguages.h"

AllLanguages readAllLanguages(const std::filesystem::path& file, int coinBonusInvite);
