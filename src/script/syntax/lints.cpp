/*
 * Searches a finished syntax tree for code that the grammar allows but that makes no sense, and
 * throws at the first mistake. The walk visits a node's slots before the node itself, then picks
 * one check by the node's class. The checks look for literal nodes, so they report constants
 * written in place and not values held in variables.
 */
#include "script/syntax/nodes.h"
#include "script/syntax/parse_exception.h"

namespace qeld {
namespace {

const PyAsset* AssetOf(const Node& node) {
    const auto* literal = node.As<LiteralNode>();
    return literal ? literal->value.AsAsset() : nullptr;
}

bool IsNumberLiteral(const Node& node) {
    const auto* literal = node.As<LiteralNode>();
    return literal && literal->value.IsNumber();
}

// Null for a node that is no constant that a beginner might take for an amount.
const char* ComparisonMistake(const Node& node) {
    const PyAsset* asset = AssetOf(node);
    if (!asset)
        return nullptr;
    switch (asset->Kind()) {
    case AssetKind::Item: return "error_compared_item_with_number";
    case AssetKind::Entity: return "error_compared_entity_with_number";
    case AssetKind::Unlock: return "error_compared_unlock_with_number";
    default: return nullptr;
    }
}

const char* ConditionMistake(AssetKind kind) {
    switch (kind) {
    case AssetKind::Item: return "error_item_condition";
    case AssetKind::Entity: return "error_entity_condition";
    case AssetKind::Ground: return "error_ground_condition";
    case AssetKind::Unlock: return "error_unlock_condition";
    default: return nullptr;
    }
}

// `x == 1 or 2`
void CheckOr(const BinaryExprNode& node) {
    // `or` binds looser than `==`, so the comparison `x == 1` arrives in slot 0 and the bare 2 in
    // slot 1.
    const auto* literal = node.Slot(1).As<LiteralNode>();
    if (node.op == Operator::Or && node.Slot(0).As<ComparisonNode>() && literal)
        throw ParseException("error_nonsensical_or", {literal->value}, node.Span());
}

// `Items.Hay > 5`
void CheckComparison(const ComparisonNode& node) {
    for (std::size_t i = 0; i < node.ops.size(); ++i) {
        // Operator i stands between operands i and i + 1. In `5 < Items.Hay` the left is no such
        // constant, so the right is tried and 5 becomes the other side.
        const bool isLeft = ComparisonMistake(node.Slot(i)) != nullptr;
        const Node& constant = node.Slot(isLeft ? i : i + 1);
        const Node& other = node.Slot(isLeft ? i + 1 : i);
        const char* key = ComparisonMistake(constant);
        // An ordering is refused whatever the other side is, any other operator only against a
        // number literal, so `x == Items.Hay` passes.
        if (key && (IsOrdering(node.ops[i]) || IsNumberLiteral(other)))
            throw ParseException(key, {AssetOf(constant)}, node.Span());
    }
}

// `if Entities.Bush:`
void CheckCondition(const Node& condition) {
    const PyAsset* asset = AssetOf(condition);
    if (const char* key = asset ? ConditionMistake(asset->Kind()) : nullptr)
        throw ParseException(key, {asset}, condition.Span());
}

} // namespace

void CheckForNonsensicalCode(const Node& node) {
    for (const NodePtr& child : node.slots)
        CheckForNonsensicalCode(*child);

    if (const auto* binary = node.As<BinaryExprNode>())
        CheckOr(*binary);
    else if (const auto* comparison = node.As<ComparisonNode>())
        CheckComparison(*comparison);
    else if (node.As<BranchNode>())
        CheckCondition(node.Slot(0));
}

} // namespace qeld
