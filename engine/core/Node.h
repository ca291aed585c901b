#pragma once
// The scene graph. A node has a name, a parent, ordered children, a local
// transform (position with z, rotation in degrees about z, scale) and an
// active flag; it carries behaviours. A parent owns its children; everyone else
// refers to a node through Weak() or NodeRef, which read as null once it is gone.
//
// Destroy() is deferred to the end of the frame; until then the node is still
// there (but IsDestroyed() is true).

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Runtime;

class Node : public std::enable_shared_from_this<Node> {
    struct Private {};

public:
    Node(Private, Runtime& runtime, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- identity and hierarchy
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Runtime& GetRuntime() const { return runtime_; }
    Node* Parent() const { return parent_; }
    std::span<const std::shared_ptr<Node>> Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    Node& Child(std::size_t index) const { return *children_.at(index); }
    Node& AddChild(std::string name);
    // Moves this node under `parent` (null: under the runtime's root), keeping the
    // world position when asked.
    void SetParent(Node* parent, bool keepWorldPosition = false);
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    bool IsAncestorOf(const Node& other) const;
    // "Root/Level/Item" from the topmost ancestor below the runtime's root.
    std::string Path() const;

    // --- lookups
    Node* FindChild(std::string_view name) const;  // direct children only
    Node* Find(std::string_view path) const;       // "a/b/c" below this node
    Node* FindDeep(std::string_view name) const;   // depth-first, this node's descendants

    // --- transform
    Vec3 LocalPosition() const { return position_; }
    void SetLocalPosition(Vec3 position);
    float LocalRotation() const { return rotation_; }
    void SetLocalRotation(float degrees);
    Vec2 LocalScale() const { return scale_; }
    void SetLocalScale(Vec2 scale);
    Affine2 LocalMatrix() const;
    Affine2 WorldMatrix() const;
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    Vec2 WorldScale() const;  // product of scales up the chain
    float WorldRotation() const;
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

    // --- activity
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // --- behaviours
    template <typename T, typename... Args>
    T& AddBehaviour(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto b = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *b;
        Attach(std::move(b));
        return ref;
    }
    template <typename T>
    T* GetBehaviour() const {
        for (const auto& b : behaviours_) {
            if (auto* t = dynamic_cast<T*>(b.get()); t && !b->destroyed_) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    T* GetBehaviourInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* t = GetBehaviour<T>()) {
            return t;
        }
        for (const auto& c : children_) {
            if (T* t = c->template GetBehaviourInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    void GetBehavioursInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (const auto& b : behaviours_) {
            if (auto* t = dynamic_cast<T*>(b.get()); t && !b->destroyed_) {
                out.push_back(t);
            }
        }
        for (const auto& c : children_) {
            c->GetBehavioursInChildren(out, includeInactive);
        }
    }
    template <typename T>
    T* GetBehaviourInParent() const {
        for (const Node* n = this; n; n = n->parent_) {
            if (T* t = n->GetBehaviour<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    std::span<const std::shared_ptr<Behaviour>> Behaviours() const { return behaviours_; }

    // --- lifetime
    void Destroy();
    bool IsDestroyed() const { return destroyRequested_; }
    std::weak_ptr<Node> Weak() { return weak_from_this(); }
    std::weak_ptr<const Node> Weak() const { return weak_from_this(); }

    // Deep copy of `source` (names, transforms, active flags, cloneable behaviours)
    // under `parent`. Behaviours of the copy wake only after the whole tree exists.
    static Node& Instantiate(const Node& source, Node& parent);

private:
    friend class Runtime;
    friend class Behaviour;

    static std::shared_ptr<Node> Make(Runtime& runtime, std::string name);
    void Attach(std::shared_ptr<Behaviour> behaviour);
    void UpdateHierarchyActive();
    void RefreshBehaviours();
    void Detach();  // from the parent, returning ownership
    std::shared_ptr<Node> TakeChild(Node& child);
    void DestroyTree();  // OnDisable/OnDestroy for the subtree, depth-first
    static std::shared_ptr<Node> CloneTree(const Node& source, Node& parent,
                                           std::vector<Node*>& created);
    void Touch();

    Runtime& runtime_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::shared_ptr<Behaviour>> behaviours_;
    Vec3 position_{};
    float rotation_ = 0.f;
    Vec2 scale_{1.f, 1.f};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
};

// A weak reference to a node or behaviour that reads as null once it is gone.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : target_(target ? std::weak_ptr<T>(Share(*target)) : std::weak_ptr<T>()) {}
    Ref(T& target) : Ref(&target) {}

    T* Get() const {
        // The owner keeps the object alive for the frame; the lock only tests it.
        return target_.lock().get();
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { target_.reset(); }

private:
    static std::shared_ptr<T> Share(T& t) {
        if constexpr (std::is_base_of_v<Node, T>) {
            return std::static_pointer_cast<T>(t.shared_from_this());
        } else {
            return std::dynamic_pointer_cast<T>(t.shared_from_this());
        }
    }
    std::weak_ptr<T> target_;
};

using NodeRef = Ref<Node>;

}  // namespace engine
