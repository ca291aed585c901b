/*
 * Keeps a tree in which each parent owns its children through shared_ptr and each child points
 * back with a raw parent_. World transforms are computed on demand by walking up that chain. The
 * active state is cached per node instead, and UpdateHierarchyActive pushes it down when AddChild,
 * SetParent or SetActive runs, refreshing behaviours on the way. Changes to transform, order,
 * parent or activity end in Touch, which tells the runtime. Destroy only schedules the end of a
 * node; DestroyTree carries it out.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Runtime.h"

namespace engine {

Node::Node(Private, Runtime& runtime, std::string name)
    : runtime_(runtime), name_(std::move(name)) {}

Node::~Node() = default;

std::shared_ptr<Node> Node::Make(Runtime& runtime, std::string name) {
    // The node must be owned by a shared_ptr from the start, or shared_from_this and Weak() would
    // not work.
    return std::make_shared<Node>(Private{}, runtime, std::move(name));
}

void Node::Touch() {
    runtime_.MarkChanged();
}

Node& Node::AddChild(std::string name) {
    auto child = Make(runtime_, std::move(name));
    child->parent_ = this;
    children_.push_back(child);
    // A new node starts inactive in the hierarchy, so this switches it on if the parent is active;
    // parent_ has to be set by then.
    child->UpdateHierarchyActive();
    Touch();
    return *child;
}

// Hands over ownership but leaves parent_ as it was, for the caller to set. The result may be the
// last owner, so it must be held while the node is still in use.
std::shared_ptr<Node> Node::TakeChild(Node& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == &child; });
    assert(it != children_.end());
    auto owned = std::move(*it);
    children_.erase(it);
    return owned;
}

void Node::Detach() {
    if (parent_) {
        auto keep = parent_->TakeChild(*this);
        parent_ = nullptr;
        // `keep` releases the node here unless someone else holds it.
    }
}

bool Node::IsAncestorOf(const Node& other) const {
    for (const Node* n = other.parent_; n; n = n->parent_) {
        if (n == this) {
            return true;
        }
    }
    return false;
}

void Node::SetParent(Node* parent, bool keepWorldPosition) {
    Node& target = parent ? *parent : runtime_.Root();
    // Nothing happens if the node is already there, if it has no parent (as with the root), or if
    // the target is the node itself or one of its descendants, which would close a loop.
    if (&target == parent_ || &target == this || IsAncestorOf(target) || !parent_) {
        return;
    }
    // Read before the move, because these values depend on the old chain of parents.
    Vec3 worldPos = WorldPosition();
    float worldRot = WorldRotation();
    Vec2 worldScale = WorldScale();
    auto self = parent_->TakeChild(*this);
    target.children_.push_back(std::move(self));
    parent_ = &target;
    if (keepWorldPosition) {
        Vec2 ps = target.WorldScale();
        // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes a
        // local 3. A parent scale of 0 gives 0 rather than a division by zero.
        scale_ = {ps.x != 0.f ? worldScale.x / ps.x : 0.f, ps.y != 0.f ? worldScale.y / ps.y : 0.f};
        rotation_ = worldRot - target.WorldRotation();
        SetWorldPosition(worldPos);
    }
    UpdateHierarchyActive();
    Touch();
}

std::size_t Node::SiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!parent_) {
        return;
    }
    auto self = parent_->TakeChild(*this);
    auto& siblings = parent_->children_;
    // The index counts positions after the node has been taken out: in A, B, C, moving A to 1
    // gives B, A, C. Larger values put it last.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    Touch();
}

std::string Node::Path() const {
    std::vector<const Node*> chain;
    // Stops before the node without a parent, so the root's name is left out and the root's own
    // path is empty.
    for (const Node* n = this; n && n->parent_; n = n->parent_) {
        chain.push_back(n);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) {
            path += '/';
        }
        path += (*it)->name_;
    }
    return path;
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) {
            return c.get();
        }
    }
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty steps are skipped, so "/a//b" finds the same node as "a/b".
        if (step.empty()) {
            continue;
        }
        current = current->FindChild(step);
    }
    // Still at the start means the path held no names, which counts as not found.
    return const_cast<Node*>(current == this ? nullptr : current);
}

// Tests each child before its descendants, and a whole branch before the next sibling, so a deep
// match in the first branch wins over a later direct child.
Node* Node::FindDeep(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) {
            return c.get();
        }
        if (Node* found = c->FindDeep(name)) {
            return found;
        }
    }
    return nullptr;
}

void Node::SetLocalPosition(Vec3 position) {
    position_ = position;
    Touch();
}

void Node::SetLocalRotation(float degrees) {
    rotation_ = degrees;
    Touch();
}

void Node::SetLocalScale(Vec2 scale) {
    scale_ = scale;
    Touch();
}

Affine2 Node::LocalMatrix() const {
    return Affine2::FromTRS(position_.XY(), rotation_, scale_);
}

Affine2 Node::WorldMatrix() const {
    return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Node::WorldPosition() const {
    Vec2 xy = parent_ ? parent_->TransformPoint(position_.XY()) : position_.XY();
    // Depth simply adds up along the chain, untouched by rotation or scale; SetWorldPosition
    // subtracts the parent's sum, so world z 5 under a parent at 3 is stored as 2.
    float z = position_.z;
    for (const Node* n = parent_; n; n = n->parent_) {
        z += n->position_.z;
    }
    return {xy.x, xy.y, z};
}

void Node::SetWorldPosition(Vec3 position) {
    if (!parent_) {
        SetLocalPosition(position);
        return;
    }
    Vec2 local = parent_->InverseTransformPoint(position.XY());
    float parentZ = parent_->WorldPosition().z;
    SetLocalPosition({local.x, local.y, position.z - parentZ});
}

Vec2 Node::WorldScale() const {
    Vec2 s = scale_;
    for (const Node* n = parent_; n; n = n->parent_) {
        s = {s.x * n->scale_.x, s.y * n->scale_.y};
    }
    return s;
}

float Node::WorldRotation() const {
    float r = rotation_;
    for (const Node* n = parent_; n; n = n->parent_) {
        r += n->rotation_;
    }
    return r;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    UpdateHierarchyActive();
    Touch();
}

void Node::UpdateHierarchyActive() {
    bool active = activeSelf_ && !destroyed_ && (!parent_ || parent_->activeInHierarchy_);
    // The children depend on this value alone, so an unchanged one ends the walk here.
    if (active == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = active;
    RefreshBehaviours();
    // Callbacks may add or remove children; walk a snapshot.
    auto children = children_;
    for (auto& c : children) {
        // A callback may have moved this child elsewhere; its new parent then decides its state.
        if (c->parent_ == this) {
            c->UpdateHierarchyActive();
        }
    }
}

void Node::RefreshBehaviours() {
    // Refresh may change the list; the copy keeps the iteration valid and the behaviours alive.
    auto behaviours = behaviours_;
    for (auto& b : behaviours) {
        b->Refresh();
    }
}

void Node::Attach(std::shared_ptr<Behaviour> behaviour) {
    behaviour->node_ = this;
    behaviours_.push_back(behaviour);
    behaviour->Refresh();
    Touch();
}

void Node::Destroy() {
    if (destroyRequested_) {
        return;
    }
    destroyRequested_ = true;
    runtime_.ScheduleDestroy(*this);
}

void Node::DestroyTree() {
    if (destroyed_) {
        return;
    }
    destroyRequested_ = true;
    // This node's behaviours are destroyed before those of its children, and destroyed_ is set
    // only after the whole subtree is done.
    auto behaviours = behaviours_;
    for (auto& b : behaviours) {
        b->DestroyNow();
    }
    auto children = children_;
    for (auto& c : children) {
        c->DestroyTree();
    }
    destroyed_ = true;
    activeInHierarchy_ = false;
}

std::shared_ptr<Node> Node::CloneTree(const Node& source, Node& parent,
                                      std::vector<Node*>& created) {
    auto copy = Make(parent.runtime_, source.name_);
    copy->parent_ = &parent;
    copy->position_ = source.position_;
    copy->rotation_ = source.rotation_;
    copy->scale_ = source.scale_;
    copy->activeSelf_ = source.activeSelf_;
    // Set directly rather than through UpdateHierarchyActive, so no behaviour is refreshed while
    // the tree is half built.
    copy->activeInHierarchy_ = copy->activeSelf_ && parent.activeInHierarchy_;
    parent.children_.push_back(copy);
    for (const auto& b : source.behaviours_) {
        if (b->destroyed_) {
            continue;
        }
        // A behaviour whose Clone returns null is left out of the copy.
        if (auto clone = b->Clone()) {
            clone->node_ = copy.get();
            copy->behaviours_.push_back(std::move(clone));
        }
    }
    created.push_back(copy.get());
    // A snapshot: the source may be an ancestor of `parent`.
    auto children = source.children_;
    for (const auto& c : children) {
        CloneTree(*c, *copy, created);
    }
    return copy;
}

Node& Node::Instantiate(const Node& source, Node& parent) {
    std::vector<Node*> created;
    auto copy = CloneTree(source, parent, created);
    // Parents come before their descendants in this list, so behaviours are refreshed from the top
    // down.
    for (Node* n : created) {
        n->RefreshBehaviours();
    }
    parent.Touch();
    return *copy;
}

}  // namespace engine
