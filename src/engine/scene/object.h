#pragma once

#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

#include <concepts>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qeld::engine {

// A named node of the scene tree. It owns its transform, its components and its children.
//
// Nothing is freed before the end of a frame, so a plain pointer is safe within a call. One that is kept
// longer is a Ref, unless it points at the holder's own object or at a child that nobody destroys.
class Object final : public Referable {
public:
    ~Object() override;

    std::string name;
    // Cameras choose what they draw by layer. A new child takes its parent's.
    int layer = 0;

    Transform& GetTransform() const { return *transform; }

    // The child is active, and last among its siblings.
    template <std::derived_from<Transform> Kind = Transform>
    Object& CreateChild(std::string childName) {
        std::unique_ptr<Object> child(new Object(std::move(childName)));
        child->transform = std::make_unique<Kind>(*child);
        return Adopt(std::move(child));
    }

    Object* Parent() const { return parent; }
    // Creating, moving or destroying a child invalidates the span.
    std::span<const std::unique_ptr<Object>> Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Object& Child(int index) const { return *children.at(index); }
    // The first descendant of that name, depth first.
    Object* FindDescendant(std::string_view wanted) const;
    // True for the object itself as well.
    bool IsInside(const Object& ancestor) const;

    enum class Keep { LocalValues, WorldValues };
    // Makes this the last child of another parent.
    void SetParent(Object& newParent, Keep keep = Keep::LocalValues);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

    bool IsActive() const { return active; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    // Disables the object and takes it out of its parent at once. It is freed at the end of the frame, and
    // only then do Refs to it and to all that it owns read as none.
    void Destroy();
    bool IsDestroyed() const { return destroyed || (parent && parent->IsDestroyed()); }
    void DestroyChildren();

    // Calls OnCreated, and then OnEnable when this object is active in the hierarchy.
    template <std::derived_from<Component> T, class... Args>
    T& Add(Args&&... args) {
        std::unique_ptr<T> component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component), HAS_FRAME_HOOKS<T>);
        return added;
    }

    // Adding a component invalidates the span.
    std::span<const std::unique_ptr<Component>> Components() const { return components; }

    // The first component that is a T, which may be an interface. The searches of the tree start at this
    // object and include inactive ones.
    template <class T>
    T* Get() const {
        for (const auto& component : components) {
            if (T* match = dynamic_cast<T*>(component.get()); match && !component->destroyed)
                return match;
        }
        return nullptr;
    }

    template <class T>
    T& GetOrAdd() {
        T* existing = Get<T>();
        return existing ? *existing : Add<T>();
    }

    template <class T>
    T* GetInParents() const {
        T* own = Get<T>();
        return own || !parent ? own : parent->GetInParents<T>();
    }

    template <class T>
    T* GetInChildren() const {
        T* found = Get<T>();
        for (size_t i = 0; !found && i < children.size(); ++i)
            found = children[i]->GetInChildren<T>();
        return found;
    }

    template <class T>
    std::vector<T*> GetAllInChildren() const {
        std::vector<T*> found;
        Collect(found);
        return found;
    }
    // Appends to a list that the caller reuses, so that a search each frame allocates nothing.
    template <class T>
    void AppendAllInChildren(std::vector<T*>& found) const {
        Collect(found);
    }

private:
    friend class World;

    // An override has its own class in its type, or is not public and cannot be named here.
    template <class T>
    static constexpr bool HAS_FRAME_HOOKS = !requires {
        { &T::Start } -> std::same_as<void (Component::*)()>;
        { &T::Update } -> std::same_as<void (Component::*)()>;
        { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
    };

    explicit Object(std::string name) : name(std::move(name)) {}
    static std::unique_ptr<Object> CreateRoot();

    template <class T>
    void Collect(std::vector<T*>& found) const {
        for (const auto& component : components) {
            if (T* match = dynamic_cast<T*>(component.get()); match && !component->destroyed)
                found.push_back(match);
        }
        for (const auto& child : children)
            child->Collect(found);
    }

    Object& Adopt(std::unique_ptr<Object> child);
    std::unique_ptr<Object> LeaveParent();
    void Attach(std::unique_ptr<Component> component, bool hasFrameHooks);
    void Remove(Component& component);
    void SyncActive();
    void MarkActive(std::vector<Object*>& changed);
    void FinishComponents();
    void ExpireTree();

    Object* parent = nullptr;
    std::unique_ptr<Transform> transform;
    std::vector<std::unique_ptr<Object>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool active = true;
    bool activeInHierarchy = true;
    bool destroyed = false;
};

} // namespace qeld::engine
