/*
 * Keeps the tree of objects, in which a parent owns its children and a child points back to its
 * parent. LeaveParent takes an object out of its place and hands over its ownership, to a new
 * parent in SetParent or to the world's doomed objects in Destroy, where it outlives the call.
 * Whether an object is active is cached in activeInHierarchy, so a change to `active`, `destroyed`
 * or the parent has to be followed by SyncActive, which then starts or stops the components.
 */
#include "engine/scene/object.h"

#include "engine/scene/world.h"

#include <algorithm>

namespace qeld::engine {

Object::~Object() {
    // Last made, first freed: a component may rely on those that were there before it.
    while (!components.empty())
        Remove(*components.back());
    while (!children.empty()) {
        // Taken out of the list first, so that the list never holds a child that is being
        // destroyed.
        const std::unique_ptr<Object> last = std::move(children.back());
        children.pop_back();
    }
}

std::unique_ptr<Object> Object::CreateRoot() {
    std::unique_ptr<Object> root(new Object("World"));
    root->transform = std::make_unique<Transform>(*root);
    return root;
}

// Searches depth first and leaves out the object itself: a match below the first child wins over
// the second child.
Object* Object::FindDescendant(std::string_view wanted) const {
    for (const auto& child : children) {
        if (Object* found = child->name == wanted ? child.get() : child->FindDescendant(wanted))
            return found;
    }
    return nullptr;
}

bool Object::IsInside(const Object& ancestor) const {
    return this == &ancestor || (parent && parent->IsInside(ancestor));
}

void Object::SetParent(Object& newParent, Keep keep) {
    if (&newParent == parent || destroyed)
        return;
    if (newParent.IsInside(*this))
        throw std::logic_error("The object " + name + " cannot be put inside itself.");
    // Read before the move, since the new parent would change these values.
    const Vec3 position = transform->Position();
    const Quat rotation = transform->Rotation();
    const Vec3 scale = transform->WorldScale();

    Object* const oldParent = parent;
    newParent.children.push_back(LeaveParent());
    parent = &newParent;
    transform->MarkMoved();
    transform->OnParentChanged(oldParent);
    parent->transform->OnChildrenChanged();

    if (keep == Keep::WorldValues) {
        // The local scale is the world scale divided by the parent's: 3 under a parent of 2 gives
        // 1.5. Under a parent that is flattened to 0 on some axis, the division has no answer and
        // the local scale stays as it was.
        const Vec3 parentScale = parent->transform->WorldScale();
        if (parentScale.x * parentScale.y * parentScale.z != 0)
            transform->SetLocalScale(scale / parentScale);
        transform->SetRotation(rotation);
        transform->SetPosition(position);
    }
    SyncActive();
    for (Component* component : GetAllInChildren<Component>())
        CallLogged([&] { component->OnParentChanged(); });
}

int Object::SiblingIndex() const {
    if (!parent)
        return 0;
    const auto& siblings = parent->children;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) -
                            siblings.begin());
}

void Object::SetSiblingIndex(int index) {
    if (!parent)
        return;
    const auto first = parent->children.begin();
    const int from = SiblingIndex();
    const int to = std::clamp(index, 0, parent->ChildCount() - 1);
    if (from == to)
        return;
    // Of A B C D, moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C.
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    parent->transform->OnChildrenChanged();
}

void Object::SetActive(bool value) {
    active = value;
    SyncActive();
}

void Object::Destroy() {
    if (std::exchange(destroyed, true))
        return;
    // OnDisable runs here, while the object still has its parent.
    SyncActive();
    Object* const oldParent = parent;
    World::Inst()->doomedObjects.push_back(LeaveParent());
    transform->OnParentChanged(oldParent);
}

void Object::DestroyChildren() {
    // A hook may destroy siblings as well, so the index is cut to what is left: if 2 children
    // remain after i was 4, the next i is 1.
    for (int i = ChildCount() - 1; i >= 0; i = std::min(i, ChildCount()) - 1)
        children[i]->Destroy();
}

Object& Object::Adopt(std::unique_ptr<Object> child) {
    Object& adopted = *children.emplace_back(std::move(child));
    adopted.parent = this;
    adopted.layer = layer;
    adopted.activeInHierarchy = activeInHierarchy;
    adopted.transform->OnParentChanged(nullptr);
    transform->OnChildrenChanged();
    return adopted;
}

// The caller must keep the result, or the object is freed at once. Needs a parent, which the root
// does not have.
std::unique_ptr<Object> Object::LeaveParent() {
    const auto place = parent->children.begin() + SiblingIndex();
    std::unique_ptr<Object> self = std::move(*place);
    parent->children.erase(place);
    std::exchange(parent, nullptr)->transform->OnChildrenChanged();
    return self;
}

void Object::Attach(std::unique_ptr<Component> component, bool hasFrameHooks) {
    Component& attached = *components.emplace_back(std::move(component));
    attached.owner = this;
    attached.hasFrameHooks = hasFrameHooks;
    // `created` is still false during the hook, so a SetEnabled inside it calls neither OnEnable
    // nor OnDisable. SyncRunning below settles the outcome.
    CallLogged([&] { attached.OnCreated(); });
    attached.created = true;
    attached.SyncRunning();
}

void Object::Remove(Component& component) {
    const auto place = std::ranges::find(components, &component, &std::unique_ptr<Component>::get);
    const std::unique_ptr<Component> removed = std::move(*place);
    components.erase(place);
    // Expires the component before its destructor runs at the end of this method. OnDestroy is not
    // called here: that is the part of Component::Finish.
    removed->Expire();
}

// The whole subtree takes its new state before any hook runs, since a hook may look at or change the tree.
void Object::SyncActive() {
    std::vector<Object*> changed;
    MarkActive(changed);
    for (Object* object : changed)
        object->transform->OnActiveChanged();
    for (Object* object : changed) {
        // Goes by index, because a hook may add components and so move the vector's storage.
        for (size_t i = 0; i < object->components.size(); ++i)
            object->components[i]->SyncRunning();
    }
}

void Object::MarkActive(std::vector<Object*>& changed) {
    const bool shouldBeActive = active && !destroyed && (!parent || parent->activeInHierarchy);
    // Where the state stays the same, nothing changes further down, so the walk stops. A child
    // switched off by itself thus stays off, and out of the list, when its parent becomes active
    // again.
    if (shouldBeActive == activeInHierarchy)
        return;
    activeInHierarchy = shouldBeActive;
    changed.push_back(this);
    for (const auto& child : children)
        child->MarkActive(changed);
}

// Frees nothing, so that each OnDestroy in the subtree runs while the others are still in place.
void Object::FinishComponents() {
    for (Component* component : GetAllInChildren<Component>())
        component->Finish();
}

void Object::ExpireTree() {
    Expire();
    transform->Expire();
    for (const auto& component : components)
        component->Expire();
    for (const auto& child : children)
        child->ExpireTree();
}

} // namespace qeld::engine
