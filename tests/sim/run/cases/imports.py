# case: a module runs once, and shares its globals with its functions
import m  # expect: m
import m, __builtins__
m.x = 5
m.bump()
m.extra = 1
quick_print(m.x, m, __name__, m.extra)  # expect: 6 <Module m> __main__ 1
# file: m
quick_print(__name__)
x = 0
def bump():
    global x
    x += 1

# case: star imports skip private names
from m import *
quick_print(shown, __name__)  # expect: 1 __main__
_hidden  # expect error: error_name_not_defined at _hidden
# file: m
shown = 1
_hidden = 2
from m import *

# case: modules that import each other
import a
quick_print(a.b.seen, a.late)  # expect: 1 2
# file: a
early = 1
import b
late = 2
# file: b
from a import (early,)
seen = early

# case: an import binds in the function even when the name is declared global
m = "outer"
def f():
    global m
    before = m
    import m
    return before, m
quick_print(f(), m)  # expect: ('outer',<Module m>) outer
# file: m
pass

# case: return stops at the module's edge
def f():
    import m
f()
# file: m
return 1  # expect error: error_no_function_to_return_from at return

# case: break stops at the module's edge
while True:
    import m
# file: m
break  # expect error: error_no_loop_to_break at break

# case: no such module
import nothing  # expect error: error_module_not_found

# case: a module that does not parse
import m  # expect error: error_syntax_error_in_import
# file: m
if

# case: no such member
import m
m.missing += 1  # expect error: error_invalid_const at missing
# file: m
pass

# case: no such name to import
from m import missing  # expect error: error_invalid_const at from m import missing
# file: m
pass

# case: a function of another file
helper()  # expect error: error_missing_import at helper
# file: m
def helper():
    pass

# case: a function of an imported file
import m
helper()  # expect error: error_missing_module_access at helper
# file: m
def helper():
    pass
