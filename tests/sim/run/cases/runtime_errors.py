# case: an unknown name
x = 1 + y  # expect error: error_name_not_defined at y

# case: a call before its def
f()  # expect error: error_call_before_def at f
def f():
    pass

# case: a local without a value
x = 1
def f():
    x += 1  # expect error: error_use_before_assign at +=
f()

# case: calling a number
5(missing)  # expect error: error_not_a_function at (

# case: too many arguments
def f(a):
    pass
f(1, 2)  # expect error: error_wrong_number_args at (

# case: a method counts its receiver
[].append()  # expect error: error_wrong_number_args at (

# case: a wrong argument
len(5)  # expect error: error_wrong_args at (

# case: an argument for random
random(1)  # expect error: error_expected_no_args at (

# case: a method that is no function
x = 1
[].x  # expect error: error_unknown_method at .

# case: break in a function called from a loop
def f():
    break  # expect error: error_no_loop_to_break at break
while True:
    f()

# case: continue outside a loop
continue  # expect error: error_no_loop_to_continue at continue

# case: a function in a sum
len + 1  # expect error: error_function_in_operator at +

# case: a function in an ordering
x = len < 1  # expect error: error_function_in_operator

# case: a sign before a string
-"a"  # expect error: error_bad_unary_operator at -

# case: searching a number
1 in 5  # expect error: error_bad_unary_operator

# case: repeating a list
[0] * 3  # expect error: error_bad_bin_operator at *

# case: ordering unlike values
[1, "a"] < [1, 2]  # expect error: error_bad_bin_operator

# case: extending a tuple by a list
t = (1,)
t += [2]  # expect error: error_bad_bin_operator at +=

# case: subtracting from a string
s = "a"
s -= 1  # expect error: error_arith_assign_not_used_on_number at -=

# case: zero is tested before the kinds
"x" % 0  # expect error: error_division_by_zero at %

# case: zero in a later round
for i in [2, 1, 0]:
    x = 1 // i  # expect error: error_division_by_zero at //

# case: a number in a string
1 in "abc"  # expect error: error_in_string

# case: indexing a number
5[0]  # expect error: error_index_on_non_indexable at [

# case: storing into a number
x = 5
x[missing] = 1  # expect error: error_index_on_non_indexable at [

# case: a string as a position
[1]["a"]  # expect error: error_index at [

# case: None as a step
[1][::None]  # expect error: error_index at [

# case: past the end in a later round
l = [1, 2]
for i in range(3):
    l[i]  # expect error: error_index_out_of_bounds at [

# case: a store is shown at its index
l = [1]
l[27] = 0  # expect error: error_index_out_of_bounds at 27

# case: a store is shown at the last node of a call
def f():
    return 5  # expect error: error_index_out_of_bounds at return
l = []
l[f()] = 0

# case: popping from nothing
[].pop()  # expect error: error_index_out_of_bounds at (

# case: a position that is not a number
[1].insert((-1) ** 0.5, 0)  # expect error: error_index_out_of_bounds at (

# case: storing into a tuple
t = (1,)
t[0] = 2  # expect error: error_index_on_tuple at 0

# case: a slice without a step
[1][::0]  # expect error: error_zero_step at [

# case: a range with a tiny step
range(0, 1, 0.005)  # expect error: error_zero_step_size at (

# case: slicing a dict
{}[1:]  # expect error: error_slice_dict at [

# case: a missing key
{}["z"]  # expect error: error_key at [

# case: a list as a key
{[1]: 2}  # expect error: error_bad_key at {

# case: a list inside a key
{(1, [2]): 37}  # expect error: error_bad_key at 37

# case: a list in a new set
set([[1]])  # expect error: error_bad_key at (

# case: a member of something else
e = Entities
e.Bush = 1  # expect error: error_attribute_on_non_module at .

# case: a missing member of a bag
e = Entities
e.Nothing  # expect error: error_invalid_const at Nothing

# case: unpacking a set
a, b = {1, 2}  # expect error: error_assign_type_mismatch at =

# case: too many values
a, b = 1, 2, 3  # expect error: error_too_many_values_to_unpack at =

# case: a range that yields less than it counts
a, b, c, d = range(0, 0.1 + 0.2, 0.1)  # expect error: error_not_enough_values at =

# case: a loop's first target is shown at the iterable
pairs = ["a"]
for a, b in pairs:  # expect error: error_not_enough_values at pairs
    pass

# case: its later targets at the loop
for a, b in ["ab", "cd", "e"]:  # expect error: error_not_enough_values at for
    pass

# case: looping over a number
for x in 5:  # expect error: error_for_requires_iterable at for
    pass

# case: a dict that grows in its loop
d = {1: 1}
for k in d:  # expect error: error_collection_changed_size_during_iteration at for
    d[2] = 2

# case: converting a long range
list(range(100001))  # expect error: error_sequence_too_large at (

# case: joining a huge range
[] + range(10 ** 12)  # expect error: error_sequence_too_large at +

# case: the length of a range past exact counting
len(range(10 ** 17))  # expect error: error_sequence_too_large at (

# case: the least of nothing
min()  # expect error: error_wrong_use_of_min at (

# case: the greatest of nothing
max([])  # expect error: error_wrong_use_of_max at (

# case: removing from a list
[1].remove(2)  # expect error: error_list_element_not_found at (

# case: removing a worked-out key that a set lacks
def drop(seen, row, column):
    seen.remove(row + column)  # expect error: error_set_element_not_found at (
for column in range(3):
    drop({1, 2}, 0, column + 1)

# case: adding a worked-out key to a dict
def put(table, row, column):
    table.add(row - column)  # expect error: error_wrong_args at (
tables = [set(), set(), {}]
for column in range(3):
    put(tables[column], 0, column)

# case: popping from a dict
{}.pop(1)  # expect error: error_set_element_not_found at (

# case: removing from a dict
{}.remove(1)  # expect error: error_remove_on_non_list_or_set at (

# case: popping from a set
{1}.pop()  # expect error: error_pop_on_non_dict_or_list at (

# case: indexing a row past its end
def cell(rows):
    return rows[1][2]  # expect error: error_index_out_of_bounds at [
cell([[1], [2, 3]])

# case: storing into a tuple in a function
def store(cells):
    cells[0] = 1  # expect error: error_index_on_tuple at 0
store((1, 2))
