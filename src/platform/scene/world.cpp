/*
 * Owns the object trees, the templates and the systems, and drives them frame by frame. Changes of
 * activation or of `enabled_` become onCreate, onEnable and onDisable calls; a newly enabled
 * component waits in pendingStarts_ for its onStart and from then on sits in the sorted pass lists
 * that the frame loop walks. Destroying ends lives at once but parks the memory in graveyard_, so
 * pointers held during a frame stay readable until endFrame. Copies, scenes and templates are
 * assembled under the inactive templateHolder_, so no hook sees a half-built tree.
 */
#include "platform/scene/world.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/content/content_limits.h"
#include "platform/scene/field_context.h"
#include "platform/scene/scene_builder.h"

namespace tl {

World::World() : templateHolder_(std::make_unique<GameObject>(*this, "templates")) {
    // The holder never becomes active, so templates under it never run.
    templateHolder_->activeSelf_ = false;
}

World::~World() {
    // Components may reach the world from onDestroy; tear down while it is still whole.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        destroyTree(**it);
    // Every tree has had its hooks run before the first container is cleared, so an onDestroy can
    // still reach the memory of other roots.
    destroyTree(*templateHolder_);
    roots_.clear();
    graveyard_.clear();
    routines_.clear();
    templateHolder_.reset();
    // Systems go last, newest first; each may still look up the ones added before it.
    while (!systems_.empty()) {
        WorldSystem* const leaving = systems_.back().get();
        // The lookup entry is nulled before the system is freed, so systemsByType_ holds no
        // pointer to a dead system while the remaining ones are destroyed.
        std::replace(systemsByType_.begin(), systemsByType_.end(), leaving,
                     static_cast<WorldSystem*>(nullptr));
        systems_.pop_back();
    }
}

// ---- objects -------------------------------------------------------------------------------

GameObject& World::createObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    if (parent) {
        parent->attachChild(std::move(object));
    } else {
        addRoot(std::move(object));
    }
    // Activation is worked out from the parent's state, so the object has to be attached first;
    // under an inactive parent it stays inactive.
    activationChanged(ref);
    return ref;
}

// `root` must be in roots_, as the search result is used as found. The object also loses its kept
// mark, so keptRoots_ names current roots only.
std::unique_ptr<GameObject> World::takeRoot(GameObject& root) {
    const auto it = std::find_if(roots_.begin(), roots_.end(),
                                 [&root](const auto& r) { return r.get() == &root; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    std::erase(keptRoots_, &root);
    return owned;
}

void World::addRoot(std::unique_ptr<GameObject> root) {
    root->parent_ = nullptr;
    roots_.push_back(std::move(root));
}

GameObject& World::instantiate(const GameObject& source, GameObject* parent, Placement placement) {
    CopyContext context;
    // The copy grows under the inactive holder, so its components get no onCreate or onEnable
    // while their fields still have default values.
    GameObject& copy = copyTree(source, templateHolder_.get(), context);
    // Fields are copied once every copy exists, so references inside the tree can be redirected.
    auto walk = [&](auto&& self, const GameObject& from, GameObject& to) -> void {
        for (size_t i = 0; i < from.components_.size(); ++i) {
            const Component& c = *from.components_[i];
            // Source and copy are paired by position, which relies on copyTree adding components
            // and children in the source's order.
            Component& d = *to.components_[i];
            c.type().fields().copy(c.type().owner(c), d.type().owner(d), context);
            // Written directly, without enabledChanged: the copy is inactive here, so there is no
            // onEnable or onDisable to deliver.
            d.enabled_ = c.enabled_;
        }
        for (size_t i = 0; i < from.children_.size(); ++i)
            self(self, *from.children_[i], *to.children_[i]);
    };
    walk(walk, source, copy);
    if (placement == Placement::world) {
        // Under the holder, whose own transform is left at its default, local values equal world
        // values, so the source's world placement can be stored as the local one. lossyScale
        // ignores skew, so a source below rotated, unevenly scaled parents is matched only
        // approximately.
        copy.transform_.setLocalPosition(source.transform_.position());
        copy.transform_.setLocalRotation(source.transform_.rotation());
        copy.transform_.setLocalScale(source.transform_.lossyScale());
        copy.setParent(parent, true);
    } else {
        copy.setParent(parent, false);
    }
    return copy;
}

GameObject& World::instantiate(const GameObject& source, Vec3 position, Quat rotation,
                               GameObject* parent) {
    // Only position and rotation are given in world space; the scale stays the source's local
    // scale, now relative to `parent`.
    GameObject& copy = instantiate(source, parent, Placement::local);
    copy.transform_.setPosition(position);
    copy.transform_.setRotation(rotation);
    return copy;
}

GameObject& World::copyTree(const GameObject& source, GameObject* parent, CopyContext& context) {
    auto object = std::make_unique<GameObject>(*this, source.name_);
    GameObject& copy = *object;
    copy.activeSelf_ = source.activeSelf_;
    copy.layer_ = source.layer_;
    copy.transform_.setLocalPosition(source.transform_.localPosition());
    copy.transform_.setLocalRotation(source.transform_.localRotation());
    copy.transform_.setLocalScale(source.transform_.localScale());
    parent->attachChild(std::move(object));
    context.map(source, copy);
    for (const auto& c : source.components_) {
        if (c->destroyed())
            continue;
        context.map(*c, copy.addComponent(c->type()));
    }
    for (const auto& child : source.children_) {
        if (!child->destroyed())
            copyTree(*child, &copy, context);
    }
    return copy;
}

void World::destroy(GameObject& object) {
    if (object.destroyed())
        return;
    // Hooks run while the object is still in its place in the tree, so they can walk up to its
    // parent; ownership moves to graveyard_ afterwards.
    destroyTree(object);
    std::unique_ptr<GameObject> owned =
        object.parent_ ? object.parent_->detachChild(object) : takeRoot(object);
    graveyard_.push_back(std::move(owned));
}

void World::destroy(GameObject& object, float delay) {
    if (delay <= 0) {
        destroy(object);
        return;
    }
    // The due time is in scaled time, so a pause with `timeScale` 0 holds the countdown as well.
    delayedDestroys_.push_back({&object, time_.time + delay});
}

void World::destroyTree(GameObject& object) {
    // The subtree is listed up front, parents before children, because hooks may change the child
    // lists while they run.
    std::vector<GameObject*> subtree;
    auto collect = [&](auto&& self, GameObject& o) -> void {
        subtree.push_back(&o);
        for (const auto& child : o.children_)
            self(self, *child);
    };
    collect(collect, object);
    // All the objects count as destroyed before the first hook runs, so a hook that calls destroy
    // on one of them returns at once. The components' own lives end only after the last hook, so
    // hooks can still use each other's components.
    for (GameObject* o : subtree)
        o->life_.end();
    for (GameObject* o : subtree) {
        // Indexed, because a hook may add a component and move the vector's storage. onDisable
        // comes before onDestroy, and each is sent only if onEnable or onCreate was delivered
        // before. Components already destroyed are passed over, which lets endFrame run this again
        // on the same tree.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.destroyed())
                continue;
            if (c.enableDelivered_)
                disableComponent(c);
            if (c.created_)
                c.onDestroy();
        }
    }
    for (GameObject* o : subtree) {
        o->activeInHierarchy_ = false;
        for (const auto& c : o->components_) {
            // disableComponent stopped the earlier routines; this also catches those started by
            // the onDisable and onDestroy hooks above.
            stopRoutines(*c);
            c->life_.end();
        }
    }
}

void World::destroy(Component& component) {
    if (component.destroyed())
        return;
    if (component.enableDelivered_)
        disableComponent(component);
    if (component.created_)
        component.onDestroy();
    stopRoutines(component);
    component.life_.end();
    // The memory goes with the object's other graveyard entries at the end of the frame.
    auto& list = component.object_->components_;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const auto& c) { return c.get() == &component; });
    if (it == list.end())
        return;
    // graveyard_ holds objects, so a carrier object takes the component over until the end of the
    // frame. The component's life has already ended, so destroyTree sends it no second onDestroy
    // from there.
    auto holder = std::make_unique<GameObject>(*this, "destroyed component");
    holder->life_.end();
    holder->components_.push_back(std::move(*it));
    holder->componentsChanged();
    list.erase(it);
    component.object_->componentsChanged();
    graveyard_.push_back(std::move(holder));
}

void World::keepAcrossLoads(GameObject& root) {
    if (root.parent_)
        return;
    if (std::find(keptRoots_.begin(), keptRoots_.end(), &root) == keptRoots_.end()) {
        keptRoots_.push_back(&root);
    }
}

GameObject* World::find(std::string_view path) const {
    // Only the first slash is split off: "Root/a/b" looks for a root "Root" and passes "a/b" to
    // findPath. Roots may share a name, so when one lacks the rest of the path the next is tried.
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->destroyed() || root->name_ != rootName)
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        if (GameObject* found = root->findPath(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

GameObject* World::findByName(std::string_view name, bool includeInactive) const {
    auto search = [&](auto&& self, GameObject& o) -> GameObject* {
        // An inactive object hides its whole subtree unless `includeInactive` is set. The search
        // goes depth first, an object before its children, so among equal names the first in that
        // order wins.
        if (o.destroyed() || (!includeInactive && !o.activeInHierarchy_))
            return nullptr;
        if (o.name_ == name)
            return &o;
        for (const auto& child : o.children_) {
            if (GameObject* found = self(self, *child))
                return found;
        }
        return nullptr;
    };
    for (const auto& root : roots_) {
        if (GameObject* found = search(search, *root))
            return found;
    }
    return nullptr;
}

// ---- content -------------------------------------------------------------------------------

void World::loadScene(const std::string& relativePath) {
    for (const auto& system : systems_)
        system->sceneUnloading(*this);
    // destroy takes roots out of roots_, so the doomed ones are collected before the first is
    // destroyed.
    std::vector<GameObject*> doomed;
    for (const auto& root : roots_) {
        if (std::find(keptRoots_.begin(), keptRoots_.end(), root.get()) == keptRoots_.end()) {
            doomed.push_back(root.get());
        }
    }
    for (GameObject* root : doomed)
        destroy(*root);
    SceneBuilder builder(*this, relativePath);
    std::vector<GameObject*> built = builder.build(templateHolder_.get());
    // "scenes/menu.json" gives the name "menu". The name changes only once the build has
    // succeeded.
    sceneName_ = std::filesystem::path(relativePath).stem().string();
    for (GameObject* root : built)
        root->setParent(nullptr, false);
}

GameObject& World::loadTemplate(const std::string& relativePath) {
    // A cached entry that no longer tests true does not count: the template is built again and the
    // entry replaced below.
    if (const auto it = templates_.find(relativePath); it != templates_.end() && it->second) {
        return *it->second;
    }
    // A template's fields may name other templates, loaded on the way: a cycle would never end.
    if (std::find(templatesLoading_.begin(), templatesLoading_.end(), relativePath) !=
        templatesLoading_.end()) {
        throw ContentError(relativePath, "",
                           "expected a template that does not name itself, directly or through "
                           "other templates");
    }
    if (static_cast<int>(templatesLoading_.size()) >= content_limits::kIncludeDepth) {
        throw ContentError(relativePath, "",
                           "expected templates naming templates at most " +
                               std::to_string(content_limits::kIncludeDepth) + " deep");
    }
    templatesLoading_.push_back(relativePath);
    // Pops the path on every way out, a ContentError included; otherwise a failed load would make
    // the next load of the same path look like a cycle. Nested loads have popped their own paths
    // by then, so the last entry is this call's.
    struct Done {
        std::vector<std::string>& loading;
        ~Done() { loading.pop_back(); }
    } done{templatesLoading_};
    SceneBuilder builder(*this, relativePath);
    std::vector<GameObject*> built = builder.build(templateHolder_.get());
    if (built.size() != 1) {
        throw ContentError(
            relativePath, "objects",
            "expected one root object in a template, not " + std::to_string(built.size()));
    }
    templates_[relativePath] = built.front();
    return *built.front();
}

// ---- lifecycle delivery --------------------------------------------------------------------

void World::componentAdded(Component& component) {
    // Numbers only grow, so appending keeps components_ sorted by them, as placeIn needs.
    component.creationNumber_ = ++lastCreated_;
    components_.push_back({component.creationNumber_, &component});
    // On an inactive object the component gets no hook yet; deliverActivation creates it when the
    // object becomes active.
    if (!component.object_->activeInHierarchy_)
        return;
    component.created_ = true;
    component.onCreate();
    // onCreate may have switched the component or its object, so the state is tested afresh. If it
    // went off and on again, enabledChanged has already delivered onEnable and `enableDelivered_`
    // prevents a second one.
    if (component.enabled_ && component.isActiveAndEnabled() && !component.enableDelivered_) {
        enableComponent(component);
    }
}

void World::activationChanged(GameObject& object) {
    // Works in two passes: the flags of the whole subtree are settled first and hooks are
    // delivered after, so a hook that looks at another object in the subtree reads its new state.
    std::vector<std::pair<GameObject*, bool>> changed;
    auto refresh = [&](auto&& self, GameObject& o, bool parentActive) -> void {
        const bool now = parentActive && o.activeSelf_ && !o.destroyed();
        if (now != o.activeInHierarchy_) {
            o.activeInHierarchy_ = now;
            changed.emplace_back(&o, now);
        }
        for (const auto& child : o.children_)
            self(self, *child, now);
    };
    const GameObject* parent = object.parent_;
    refresh(refresh, object, parent ? parent->activeInHierarchy_ : true);
    for (auto& [o, becameActive] : changed) {
        // An earlier hook may have changed this object again. If a parent's onCreate switches a
        // child off, the nested call has dealt with the child and the stale entry is skipped here.
        // Objects destroyed meanwhile are still in graveyard_, so the pointer can be read.
        if (!o->destroyed() && o->activeInHierarchy_ == becameActive)
            deliverActivation(*o, becameActive);
    }
}

void World::deliverActivation(GameObject& object, bool becameActive) {
    auto& list = object.components_;
    if (becameActive) {
        // Every component is created before the first is enabled, so an onEnable can rely on its
        // siblings' onCreate. The loops use an index and reread the size because hooks may add
        // components; `created_` keeps those that componentAdded already handled from being
        // created twice.
        for (size_t i = 0; i < list.size(); ++i) {
            Component& c = *list[i];
            if (!c.created_ && !c.destroyed()) {
                c.created_ = true;
                c.onCreate();
            }
        }
        for (size_t i = 0; i < list.size(); ++i) {
            Component& c = *list[i];
            if (c.enabled_ && !c.enableDelivered_ && c.isActiveAndEnabled())
                enableComponent(c);
        }
    } else {
        for (size_t i = 0; i < list.size(); ++i) {
            Component& c = *list[i];
            if (c.enableDelivered_ && !c.destroyed())
                disableComponent(c);
        }
    }
}

void World::enabledChanged(Component& component) {
    if (!component.object_->activeInHierarchy_)
        return;
    if (component.enabled_) {
        // The object can be active while this component is not yet created, as when a sibling's
        // onCreate enables it before deliverActivation gets to it.
        if (!component.created_) {
            component.created_ = true;
            component.onCreate();
        }
        if (!component.enableDelivered_ && component.isActiveAndEnabled())
            enableComponent(component);
    } else if (component.enableDelivered_) {
        disableComponent(component);
    }
}

void World::enableComponent(Component& component) {
    // Set before onEnable runs, so a hook that switches the component off again is answered with
    // onDisable. A component that has started before goes straight back to the pass lists; onStart
    // comes only once.
    component.enableDelivered_ = true;
    if (component.started_)
        startRunning(component);
    else
        pendingStarts_.emplace_back(&component);
    component.onEnable();
}

void World::disableComponent(Component& component) {
    // The flag is cleared and the component leaves the pass lists before onDisable, so a nested
    // change made by the hook starts from a consistent state. Routines do not survive a disable
    // and are not resumed by the next enable.
    component.enableDelivered_ = false;
    if (component.started_)
        stopRunning(component);
    stopRoutines(component);
    component.onDisable();
}

void World::setAppPaused(bool paused) {
    for (size_t i = 0; i < components_.size(); ++i) {
        // Entries of freed components are null until endFrame compacts the list. The index allows
        // the hook to add components.
        Component* c = components_[i].component;
        if (c && c->isActiveAndEnabled())
            c->onAppPause(paused);
    }
}

// ---- frame loop ----------------------------------------------------------------------------

void World::step(float realSeconds) {
    inFrame_ = true;
    realSeconds = std::max(realSeconds, 0.0f);
    time_.unscaledDeltaTime = realSeconds;
    time_.unscaledTime += realSeconds;
    // The cap is applied to real seconds before scaling: a 2 s stall at `timeScale` 0.5 gives 1/3
    // * 0.5, about 0.167 s. The unscaled clock above still takes the full 2 s. A negative scale
    // counts as 0.
    time_.deltaTime =
        std::min(realSeconds, time_.maximumDeltaTime) * std::max(time_.timeScale, 0.0f);
    time_.time += time_.deltaTime;

    for (const auto& system : systems_)
        system->beginFrame(*this);
    runPendingStarts();
    runPhysicsSteps();
    // Components enabled during the physics steps get their onStart here, so they already take
    // part in this frame's onFrame pass.
    runPendingStarts();

    forEachRunning(PassHook::frame, [](Component& c) { c.onFrame(); });
    runDelayedCalls();
    runRoutines();
    runDelayedDestroys();
    // Animation runs between onFrame and onLateFrame, so late hooks see the animated state and can
    // still adjust it before rendering.
    for (const auto& system : systems_)
        system->animate(*this);
    forEachRunning(PassHook::lateFrame, [](Component& c) { c.onLateFrame(); });
    for (const auto& system : systems_)
        system->render(*this);
    for (const auto& system : systems_)
        system->endFrame(*this);
    endFrame();
    inFrame_ = false;
}

namespace {

constexpr PassHook kPasses[] = {PassHook::physicsStep, PassHook::frame, PassHook::lateFrame};

// A list stays in creation order, so this finds a component's place in it.
template <class List>
auto placeIn(List& list, std::uint64_t creationNumber) {
    return std::lower_bound(list.begin(), list.end(), creationNumber,
                            [](const auto& r, std::uint64_t number) { return r.created < number; });
}

}  // namespace

std::vector<World::NumberedComponent>& World::passList(PassHook pass) {
    return running_[pass == PassHook::physicsStep ? 0 : pass == PassHook::frame ? 1 : 2];
}

// Adds a started, enabled component to each pass whose hook its type is not known to lack.
// Inserting by creation number keeps the call order fixed however often components are switched
// off and on.
void World::startRunning(Component& component) {
    const std::uint64_t number = component.creationNumber_;
    for (const PassHook pass : kPasses) {
        if (component.type_ && component.type_->lacks(pass))
            continue;
        std::vector<NumberedComponent>& list = passList(pass);
        list.insert(placeIn(list, number), {number, &component});
    }
    // Tells a forEachRunning in progress that its index may no longer fit the list.
    ++runningEdits_;
}

void World::stopRunning(Component& component) {
    for (const PassHook pass : kPasses)
        dropFromPass(component, pass);
}

bool World::dropFromPass(Component& component, PassHook pass) {
    std::vector<NumberedComponent>& list = passList(pass);
    const auto at = placeIn(list, component.creationNumber_);
    // The component may be absent because its type lacks this hook; the search then lands on the
    // end or on a later component, which must stay.
    if (at == list.end() || at->component != &component)
        return false;
    list.erase(at);
    ++runningEdits_;
    return true;
}

// The type remembers that it lacks the hook, so components started later are not listed for this
// pass. Others of the type that are already listed stay until this is called for them.
void World::leaveOutOfPass(Component& component, PassHook pass) {
    if (component.type_)
        component.type_->learnLacks(pass);
    dropFromPass(component, pass);
}

// Calls `hook` in creation order on the components of one pass, while hooks may freely create,
// enable, disable or destroy components. Those created during the pass have numbers above `newest`
// and wait for the next one.
template <class Hook>
void World::forEachRunning(PassHook pass, Hook hook) {
    const std::vector<NumberedComponent>& list = passList(pass);
    const std::uint64_t newest = lastCreated_;
    size_t k = 0;
    while (k < list.size() && list[k].created <= newest) {
        const NumberedComponent entry = list[k];
        const std::uint64_t edits = runningEdits_;
        hook(*entry.component);
        // A hook that switched components on or off moved the list: go on after this one.
        k = runningEdits_ == edits
                ? k + 1
                : static_cast<size_t>(placeIn(list, entry.created + 1) - list.begin());
    }
}

void World::runPendingStarts() {
    if (pendingStarts_.empty())
        return;
    // The queue is taken over whole, so components enabled by an onStart queue up for the next
    // call instead of changing the list being walked.
    std::vector<Handle<Component>> waiting = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (const Handle<Component>& h : waiting) {
        Component* c = h.get();
        // A component switched off and on before its start is queued twice; the second entry finds
        // it started and is dropped.
        if (!c || c->started_)
            continue;
        if (!c->isActiveAndEnabled()) {
            // Disabled again before it started: it starts when it is next enabled.
            continue;
        }
        c->started_ = true;
        if (c->enableDelivered_)
            startRunning(*c);
        c->onStart();
    }
}

void World::runPhysicsSteps() {
    const float frameDelta = time_.deltaTime;
    physicsAccumulator_ += frameDelta;
    const float step = time_.fixedDeltaTime;
    // A small tolerance keeps 1/50 s frames from losing a step to float error.
    while (step > 0 && physicsAccumulator_ >= step - 1e-6f) {
        physicsAccumulator_ -= step;
        time_.deltaTime = step;
        forEachRunning(PassHook::physicsStep, [](Component& c) { c.onPhysicsStep(); });
        for (const auto& system : systems_)
            system->physicsStep(*this);
    }
    // Hooks read the step length from `deltaTime` during physics; the rest of the frame needs the
    // frame's own value back.
    time_.deltaTime = frameDelta;
}

void World::scheduleCall(Component& owner, double due, std::uint64_t sequence) {
    callHeap_.push_back({due, sequence, &owner, owner.life_.watch()});
    // The comparison is reversed so that the heap's front is the earliest call, with ties going to
    // the lower sequence: (5.0, 7), (5.0, 4) and (4.5, 9) run as 9, 4, 7. It must order calls as
    // `later` in runDelayedCalls does, since both work on the same heap.
    std::push_heap(callHeap_.begin(), callHeap_.end(),
                   [](const ScheduledCall& a, const ScheduledCall& b) {
                       return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
                   });
}

void World::runDelayedCalls() {
    const auto later = [](const ScheduledCall& a, const ScheduledCall& b) {
        return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    };
    // Calls scheduled while this pass runs wait for the next frame, even with no delay.
    const std::uint64_t passLimit = sequence_;
    std::vector<ScheduledCall> deferred;
    while (!callHeap_.empty() && callHeap_.front().due <= time_.time) {
        std::pop_heap(callHeap_.begin(), callHeap_.end(), later);
        ScheduledCall entry = std::move(callHeap_.back());
        callHeap_.pop_back();
        if (entry.alive.expired())
            continue;
        if (entry.sequence > passLimit) {
            // Set aside until the loop ends; put back at once, a repeating call with interval 0
            // would stay due and the loop would never finish.
            deferred.push_back(std::move(entry));
            continue;
        }
        Component& owner = *entry.owner;
        auto& pending = owner.pendingCalls_;
        const auto it = std::find_if(
            pending.begin(), pending.end(),
            [&](const Component::PendingCall& p) { return p.sequence == entry.sequence; });
        if (it == pending.end())
            continue;  // cancelled
        // Copied, because the pending entry is erased below or may be changed by the call itself.
        const std::string operation = it->operation;
        if (it->interval >= 0) {
            // A repeat counts from its due time, not from now: due at 5 with interval 2 and run at
            // 5.3, it is next due at 7. After a long frame it catches up by one call a frame, as
            // its new sequence lies past `passLimit`. A negative interval marks a single call.
            it->due = std::max(it->due + it->interval, it->interval > 0 ? 0.0 : time_.time);
            it->sequence = nextSequence();
            scheduleCall(owner, it->due, it->sequence);
        } else {
            pending.erase(it);
        }
        owner.call(operation);
    }
    for (ScheduledCall& entry : deferred) {
        callHeap_.push_back(std::move(entry));
        std::push_heap(callHeap_.begin(), callHeap_.end(), later);
    }
}

std::uint64_t World::startRoutine(Component& owner, Routine routine) {
    const std::uint64_t id = nextSequence();
    // Started inside a frame, it counts its first wait from the next frame; started between
    // frames, from the coming one.
    const std::uint64_t startedIn = inFrame_ ? time_.frameCount : kNoFrame;
    auto active = std::make_unique<ActiveRoutine>(
        ActiveRoutine{&owner, owner.life_.watch(), id, std::move(routine), startedIn, false});
    // The routine is held by pointer, so `raw` stays valid if resuming it starts further routines
    // and routines_ grows.
    ActiveRoutine* raw = active.get();
    routines_.push_back(std::move(active));
    try {
        raw->routine.resume();
    } catch (const std::exception& e) {
        Log::error("routine of " + owner.gameObject().path() + " failed: " + e.what());
        raw->stopped = true;
    }
    if (raw->routine.done())
        raw->stopped = true;
    // A routine that ended, failed or was stopped during its first run returns 0, as there is
    // nothing left to stop.
    return raw->stopped ? 0 : id;
}

void World::stopRoutines(const Component& owner, std::uint64_t id) {
    for (const auto& r : routines_) {
        // Only marks them, because this can be called from inside a running routine; runRoutines
        // and endFrame erase the marked ones. An `id` of 0 stops all routines of the owner.
        if (r->owner == &owner && (id == 0 || r->id == id))
            r->stopped = true;
    }
}

void World::runRoutines() {
    // Routines started during the pass are appended past `count` and are left for the next frame.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        ActiveRoutine* r = routines_[i].get();
        if (r->stopped || r->alive.expired()) {
            r->stopped = true;
            continue;
        }
        // A routine that waited during this frame counts its wait from the next one.
        if (r->lastResumedFrame == time_.frameCount)
            continue;
        RoutineWait& wait = r->routine.wait();
        bool ready = false;
        switch (wait.kind) {
            case RoutineWait::Kind::frame:
                ready = true;
                break;
            case RoutineWait::Kind::scaledSeconds:
                // A wait of 1 s in frames of 0.4 s goes to 0.6, 0.2 and -0.2, so it ends in the
                // third frame. With `timeScale` 0 this wait stands still, while the real-time one
                // below runs on.
                wait.remaining -= time_.deltaTime;
                ready = wait.remaining <= 0;
                break;
            case RoutineWait::Kind::realSeconds:
                wait.remaining -= time_.unscaledDeltaTime;
                ready = wait.remaining <= 0;
                break;
            case RoutineWait::Kind::condition:
                ready = !wait.condition || wait.condition();
                break;
        }
        if (!ready)
            continue;
        r->lastResumedFrame = time_.frameCount;
        try {
            r->routine.resume();
        } catch (const std::exception& e) {
            // A failing routine is logged and stopped alone; the others still get their turn.
            Log::error("routine of " + r->owner->gameObject().path() + " failed: " + e.what());
            r->stopped = true;
        }
        if (r->routine.done())
            r->stopped = true;
    }
    std::erase_if(routines_, [](const auto& r) { return r->stopped; });
}

void World::runDelayedDestroys() {
    if (delayedDestroys_.empty())
        return;
    // Due objects are collected first, because destroy runs hooks that may add to delayedDestroys_
    // while it is being filtered. The handles then skip an object that an earlier destroy in the
    // same batch took with it.
    std::vector<Handle<GameObject>> due;
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
        if (!d.object)
            return true;
        if (d.due > time_.time)
            return false;
        due.push_back(d.object);
        return true;
    });
    for (const Handle<GameObject>& h : due) {
        if (GameObject* o = h.get())
            destroy(*o);
    }
}

void World::endFrame() {
    std::erase_if(routines_, [](const auto& r) { return r->stopped || r->alive.expired(); });
    if (!graveyard_.empty()) {
        // Objects put under a destroyed parent since it was destroyed go with it; by index, as
        // their onDestroy may destroy more.
        for (size_t i = 0; i < graveyard_.size(); ++i)
            destroyTree(*graveyard_[i]);
        // Has to come before the memory is freed, or components_ would keep dangling pointers.
        for (const auto& freed : graveyard_)
            forgetComponents(*freed);
        graveyard_.clear();
        // Compacts only when more than half the entries are empty: with 100 entries, 50 empty ones
        // stay and 51 trigger it. That spreads the cost of moving the list over many destroys.
        if (emptiedComponents_ * 2 > components_.size()) {
            std::erase_if(components_,
                          [](const NumberedComponent& r) { return r.component == nullptr; });
            emptiedComponents_ = 0;
        }
    }
    // Counted last, so a routine resumed anywhere in this frame carries the number that
    // runRoutines compares with.
    ++time_.frameCount;
}

void World::forgetComponents(const GameObject& freed) {
    for (const auto& c : freed.components_) {
        const auto at = placeIn(components_, c->creationNumber_);
        if (at != components_.end() && at->component == c.get()) {
            // The entry is emptied rather than erased: its number stays, so the list remains
            // sorted for the searches that follow.
            at->component = nullptr;
            ++emptiedComponents_;
        }
    }
    for (const auto& child : freed.children_)
        forgetComponents(*child);
}

}  // namespace tl
