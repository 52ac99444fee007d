#pragma once
// Reading the translation table file: the language list and every text key in every language,
// each checked (present, non-empty, no unknown names; text that is not UTF-8 is refused). A
// fault is a ContentError naming the file and the field ("texts.heroInfoHoverboard[3].VN").
//
// Entries may name "{gameName}" and "{coinBonusInvite}"; they are filled in here, which is what
// makes the built entries (the share texts, the invitation note) follow their sources.

#include <filesystem>

#include "localization/AllLanguages.h"
#include "platform/content/content_document.h"

AllLanguages readAllLanguages(const std::filesystem::path& file, int coinBonusInvite);
AllLanguages readAllLanguages(const tl::ContentDocument& document, int coinBonusInvite);
