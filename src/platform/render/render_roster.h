#pragma once
// The components of one kind that take part in drawing: they join while active and enabled and
// leave when they stop being so or are destroyed, so a frame never walks the whole scene.

#include <algorithm>
#include <vector>

namespace tl {

template <class T>
class Roster {
  public:
    void join(T& member) {
        if (std::find(members_.begin(), members_.end(), &member) == members_.end())
            members_.push_back(&member);
    }
    void leave(const T& member) { std::erase(members_, &member); }
    const std::vector<T*>& members() const { return members_; }

  private:
    std::vector<T*> members_;  // in joining order
};

}  // namespace tl
