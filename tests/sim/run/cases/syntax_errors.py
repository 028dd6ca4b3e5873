# case: two statements on a line
a = b = 1  # expect error: error_code_after_block at =

# case: a body on the header's line
if x: pass  # expect error: error_no_statements at pass

# case: a body that is not indented
if x:
pass  # expect error: error_not_enough_indentation

# case: a tab is as deep as four spaces
if x:
    if y:
	pass  # expect error: error_not_enough_indentation

# case: a line that is indented too far
x = 1
  y = 2  # expect error: error_too_much_indentation

# case: tabs and spaces
if x:
	 pass  # expect error: error_mixed_indentation

# case: a stray token before else
if x:
    a = b c else:  # expect error: error_new_line_expected at c

# case: no colon
while x  # expect error: error_missing_colon
    pass

# case: a missing bracket
x = (1 + 2 y  # expect error: error_unexpected_token at y

# case: a missing comma
[1 2]  # expect error: error_expected_close_token at 2

# case: a sign after a power
2 ** -1  # expect error: error_invalid_expression at -

# case: an element after pairs
{1: 2, 3}  # expect error: error_invalid_expression at }

# case: a pair after elements
{1, 2: 3}  # expect error: error_invalid_expression at :

# case: an unknown token
x = 1e5  # expect error: error_invalid_expression at 1e5

# case: a bare tuple to loop over
for x in 1, 2:  # expect error: error_invalid_expression at :
    pass

# case: a comparison as a loop's target
for a < b in c:  # expect error: error_invalid_for_syntax at <
    pass

# case: an assignment as a condition
if x = 1:  # expect error: error_unexpected_assign at =
    pass

# case: a constant as a target
True = 1  # expect error: error_invalid_assign_expr at True

# case: a slice as a target
a[1:] = b  # expect error: error_invalid_assign_expr at [

# case: a parameter after a default
def f(a=1, b):  # expect error: error_missing_default_parameter at def f(a=1, b)
    pass

# case: global too late
def f(x):
    global x  # expect error: error_assign_before_global at x

# case: a dotted import
import a.b  # expect error: error_invalid_import at .

# case: a star import in a block
if x:
    from m import *  # expect error: error_wildcard_imports_not_allowed_in_function at *

# case: a builtin without brackets
harvest  # expect error: error_not_a_statement2 at harvest

# case: an unknown constant
Items.Golden_Thing  # expect error: error_invalid_const at Items

# case: or with a bare value
x == 1 or 2  # expect error: error_nonsensical_or at or

# case: an item and a number
x == 1 == Items.Hay  # expect error: error_compared_item_with_number

# case: an entity in an ordering
x < Entities.Bush  # expect error: error_compared_entity_with_number

# case: research and a number
Unlocks.Speed == 2  # expect error: error_compared_unlock_with_number

# case: an item as a condition
if Items.Hay:  # expect error: error_item_condition at Items.Hay
    pass

# case: an entity as a condition
while Entities.Bush:  # expect error: error_entity_condition at Entities.Bush
    pass

# case: a ground as a condition
if x:
    pass
elif Grounds.Soil:  # expect error: error_ground_condition at Grounds.Soil
    pass

# case: research as a condition
if Unlocks.Speed:  # expect error: error_unlock_condition at Unlocks.Speed
    pass
