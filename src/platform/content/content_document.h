#pragma once
// The content reader's core: the bytes of one content file to a checked document, or a
// ContentError naming the file and the field. Checked means well-formed JSON (UTF-8 text
// included), no member named twice in one object, no number outside the double range, at most
// content_limits::kNesting levels and kValues values. It is a pure function: no global state,
// no output, no exception other than ContentError, whatever the bytes.
//
//   const ContentDocument document = parseContent("models/tram.json", bytes);
//   const ContentNode parts = document.root()["parts"];

#include <memory>
#include <string>
#include <string_view>

#include "platform/content/content_node.h"
#include "platform/content/content_value.h"

namespace tl {

class ContentDocument {
  public:
    ContentDocument(std::string file, ContentValue root);

    const std::string& file() const { return data_->file; }
    const ContentValue& value() const { return data_->root; }
    // The whole document, for reading with its file name and field paths.
    ContentNode root() const { return ContentNode(data_->root, data_->file); }

  private:
    // On the heap, so nodes keep pointing at the same file name and values when it moves.
    struct Data {
        std::string file;
        ContentValue root;
    };
    std::unique_ptr<const Data> data_;
};

ContentDocument parseContent(std::string file, std::string_view bytes);

}  // namespace tl
