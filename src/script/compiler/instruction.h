// The flat code to which a syntax tree is lowered.
//
// An instruction works on the registers of its frame, which hold the locals and then the values of
// unfinished expressions. An operand is a register, or when negative one of the block's constants,
// so reading a name or a literal takes no instruction. What the language promises about each node
// (limits, research, breakpoints, steps, highlights) lies beside the code as TraceEvents.
#pragma once

#include "script/syntax/operators.h"
#include "script/syntax/program.h"
#include "script/values/scope.h"

namespace qeld {

struct Instruction;
struct Step;
struct FunctionNode;
class LoadedProgram;

// In the comments `a`, `b` and `c` are the instruction's fields; "goes to c" is a relative jump.
enum class Op : std::uint8_t {
    Nop,
    Charge,        // Costs one operation.
    Move,          // a = b
    CheckAssigned, // Fails when b has no value; c is its name.
    LoadGlobal,    // a = slot b of the globals
    LoadScoped,    // a = slot b of the scope c levels up
    LoadByName,    // a = the nearest variable named b
    StoreGlobal,   // The same three the other way, from the operand a.
    StoreScoped,
    StoreByName,

    Unary,        // a = oper b
    Binary,       // a = b oper c
    Augment,      // a = b oper= c
    Compare,      // a = b oper c
    CompareChain, // a = the owner's comparisons over the c registers from b
    MakeList,     // a = a container of the c registers from b
    MakeTuple,
    MakeDict,
    MakeSet,
    Unpack, // The c registers from a = the elements of b.

    Index,          // a = b[c]
    Slice,          // a = b[the c registers after b]
    CheckIndexable, // Fails unless b is.
    PeekIndex,      // a = b[c] at no cost
    SetIndex,       // b[c] = a
    Member,         // When b is a module or a bag: a = its member, and goes to c.
    Bind,           // a = the function c with the receiver b
    PeekMember,     // a = the member of the module b, at no cost
    SetMember,      // The member of the module b = a.

    Jump,         // Goes to c.
    ShortCircuit, // When a decides an `and` or `or`: costs one operation and goes to c.
    If,           // Costs one operation; goes to c when b is false.
    Repeat,       // Ends a round of a `while`.
    While,        // Goes to c when b is true.
    ForPrepare,   // The LoopSlots from a = the start of a walk over b.
    ForNext,      // When the LoopSlots from b have another element: a = it, and goes to c.
    Raise,        // Fails with the key b.

    Def,          // a = a function with the program's block number b
    PrepareCall,  // The CallSlots from a = what calling b needs.
    Call,         // a = the result of the CallSlots from b with c arguments
    Return,       // Leaves the function with b.
    Import,       // a = the module named b, run at depth c if it is new
    ImportMember, // a = the member named c of the module b
    ImportAll,    // Binds the public members of the module b.
    EndModule,    // Leaves a file's top level; b is the value of its last statement.
};

// The arguments lie where the callee's first registers will be, so a call copies nothing. CALLEE_IS_STATIC
// holds whether the callee is static, or the charge of the call as a number (see ChargeOfCall).
enum CallSlot { CALLEE, CALLEE_IS_STATIC, RECEIVER, FIRST_ARGUMENT };
// WALK_END holds PyRange::WalkEnd for a range, and PyRange::NO_WALK_END for anything else.
enum LoopSlot { ITERABLE, CURSOR_POSITION, CURSOR_VERSION, WALK_END, LOOP_SLOT_COUNT };

// How a store binds. AsMarked follows CallStack::isExpressionStatic.
enum class Staticness : std::uint8_t { No, Yes, AsMarked };

// Something that the tree says happens just before an instruction.
struct TraceEvent {
    enum class Kind { Enter, Blink, MakeCurrent, ConstantCondition };

    Kind kind;
    int depth;
    const Node* node;
};

// The main drone runs in a lane of its own, because only it is highlighted and stepped.
enum Lane : std::size_t { MAIN_LANE, OTHER_LANE, LANE_COUNT };

// Handlers pass control on in tail calls and return only at the end of a turn, so none needs to keep the
// processor's registers for its caller: where the compiler offers it, they keep none, which spares each
// the saving and restoring that would otherwise open and close it. The address sanitizer's checks of the
// stack cannot be built with that convention.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QELD_ADDRESS_SANITIZED 1
#endif
#endif
#if defined(__clang__) && defined(__x86_64__) && __has_attribute(preserve_none) &&                           \
    !defined(QELD_ADDRESS_SANITIZED)
#define QELD_HANDLER_CONVENTION __attribute__((preserve_none))
#else
#define QELD_HANDLER_CONVENTION
#endif

// Carries out an instruction and ends by jumping to the handler of the next.
using Handler = QELD_HANDLER_CONVENTION void (*)(Step& step, Instruction* ip, Value* registers, Lane lane,
                                                 double opCount);

struct Instruction {
    // The tracing handler until the events have been dealt with, then a quick one.
    std::array<Handler, LANE_COUNT> handlers{};

    Op op = Op::Nop;
    Operator oper = Operator::Add;
    Staticness staticness = Staticness::No;
    bool pauses : 1 = false;     // The drone may stop after it.
    bool clearsMark : 1 = false; // The value before it came from a literal, a display or a register.
    // It computes a local variable's new value, which the language binds only after this charge.
    bool bindsAfterCharge : 1 = false;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;

    const Value* constants = nullptr; // One past the block's constants.
    const Node* owner = nullptr;      // The node whose work it does.

    // The executing node, where an error is shown. Null where that depends on the way taken; the
    // instructions that lead there leave theirs in the drone's state.
    const Node* node = nullptr;

    std::uint32_t firstEvent = 0;
    std::uint32_t eventCount = 0;
};

// The code of one function, or of a file's top level.
struct CodeBlock {
    std::span<const TraceEvent> EventsOf(const Instruction& instruction) const {
        return std::span(events).subspan(instruction.firstEvent, instruction.eventCount);
    }

    // Where a call starts, by the number of arguments that it leaves to default values.
    std::vector<Instruction*> entries;
    Instruction* start = nullptr; // The first of them.

    int parameterCount = 0;
    int localCount = 0; // The registers that start unassigned unless they hold an argument.
    int registerCount = 0;
    int enclosingFunctions = 0;

    // A function that defines others or imports keeps its variables in a Scope instead of registers.
    // That scope is held by the register after the parameters.
    bool usesScope = false;
    // A function of a file's top level whose only variables are its parameters, in registers: a call that
    // passes them all only lays its frame.
    bool hasOnlyParameters = false;
    // The count of arguments with which a call may lay the frame straight over them: all the parameters of a
    // function that keeps its variables in registers, and none that a call can pass otherwise.
    int plainArgumentCount = -1;

    std::shared_ptr<VariableNames> names = std::make_shared<VariableNames>();
    const FunctionNode* function = nullptr; // Null for a top level.
    LoadedProgram* program = nullptr;
    std::size_t number = 0; // Among its program's blocks.

    std::vector<Instruction> instructions;
    std::vector<TraceEvent> events;
    std::vector<Value> constants;
};

} // namespace qeld
