#!/usr/bin/env python3
"""scripts/check-unity.py on small trees, one kind of clash or leak a case:
what it says of each, word for word, and that it lets alone what cannot meet."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-unity.py")
PASSED = "Unity check: no two source files of a target share a name either keeps for itself, and none leaks one."
LISTS = "add_library(lib STATIC a.cpp b.cpp)\n"


def failed(count):
    return f"Unity check: {count} name(s) two source files of a target would share, or leak, when compiled as one file."


# (case, {file under src/lib: text}, the check's output lines)
CASES = [
    (
        "one name in two anonymous namespaces, other signatures",
        {
            "CMakeLists.txt": LISTS,
            "a.cpp": "namespace corvane {\nnamespace {\n\nbool Finite(long double v) { return v == v; }\n\n}  // namespace\n}  // namespace corvane\n",
            "b.cpp": "namespace corvane {\nnamespace {\n\ndouble Finite(long double v) { return v; }\n\n}  // namespace\n}  // namespace corvane\n",
        },
        ["src/lib/a.cpp:4 and src/lib/b.cpp:4 both keep Finite for themselves (lib)", failed(1)],
    ),
    (
        "overloads, and a static function beside an anonymous one",
        {
            "CMakeLists.txt": LISTS,
            "a.cpp": "namespace corvane {\n\nstatic bool ReadReal(const char* text, double& value) {\n  value = 0;\n  return text;\n}\n\n}  // namespace corvane\n",
            "b.cpp": "namespace corvane {\nnamespace {\ndouble ReadReal(int reader) { return reader; }\n}  // namespace\n}  // namespace corvane\n",
        },
        ["src/lib/a.cpp:3 and src/lib/b.cpp:3 both keep ReadReal for themselves (lib)", failed(1)],
    ),
    (
        "constants outside an anonymous namespace, two of one list",
        {
            "CMakeLists.txt": LISTS,
            "a.cpp": "namespace corvane {\nconstexpr int kX0 = 100, kX1 = 700;\n}  // namespace corvane\n",
            "b.cpp": "namespace corvane {\nconst double kX1 = 0.5;\nconstexpr const char* kX0 = \"x\";\n}  // namespace corvane\n",
        },
        [
            "src/lib/a.cpp:2 and src/lib/b.cpp:3 both keep kX0 for themselves (lib)",
            "src/lib/a.cpp:2 and src/lib/b.cpp:2 both keep kX1 for themselves (lib)",
            failed(2),
        ],
    ),
    (
        "classes, enumerators and tests",
        {
            "CMakeLists.txt": LISTS,
            "a.cpp": "namespace corvane {\nnamespace {\n\nstruct TCase {\n  int n;\n};\nenum TStep { Start, Flow };\n\nTEST(Pump, Reads) {}\n\n}  // namespace\n}  // namespace corvane\n",
            "b.cpp": "namespace corvane {\nnamespace {\n\nclass TCase {};\ndouble Flow(int k) { return k; }\nTEST(Pump, Reads) { EXPECT_EQ(1, 1); }\n\n}  // namespace\n}  // namespace corvane\n",
        },
        [
            "src/lib/a.cpp:7 and src/lib/b.cpp:5 both keep Flow for themselves (lib)",
            "src/lib/a.cpp:9 and src/lib/b.cpp:6 both keep Pump_Reads_Test for themselves (lib)",
            "src/lib/a.cpp:4 and src/lib/b.cpp:4 both keep TCase for themselves (lib)",
            failed(3),
        ],
    ),
    (
        "one alias for one type, one namespace alias for one namespace: declared again",
        {
            "CMakeLists.txt": LISTS,
            "a.cpp": "namespace fs = std::filesystem;\nnamespace corvane {\nnamespace {\nusing Lines = std::vector<std::string>;\n}  // namespace\n}  // namespace corvane\n",
            "b.cpp": "namespace corvane {\nnamespace fs = std::filesystem;\nnamespace {\nusing Lines = std::vector<std::string>;\n}  // namespace\n}  // namespace corvane\n",
        },
        [PASSED],
    ),
    (
        "one alias for two types",
        {
            "CMakeLists.txt": LISTS,
            "a.cpp": "namespace corvane {\nnamespace {\nusing Lines = std::vector<std::string>;\n}  // namespace\n}  // namespace corvane\n",
            "b.cpp": "namespace corvane {\nnamespace {\nusing Lines = std::vector<TLine>;\n}  // namespace\n}  // namespace corvane\n",
        },
        ["src/lib/a.cpp:3 and src/lib/b.cpp:3 both keep Lines for themselves (lib)", failed(1)],
    ),
    (
        "a using-directive at namespace scope, and one in a function",
        {
            "CMakeLists.txt": LISTS,
            "a.cpp": "namespace corvane {\n\nusing namespace pump_detail;\n\n}  // namespace corvane\n",
            "b.cpp": "namespace corvane {\n\nvoid Draw() {\n  using namespace pump_parts;\n  DrawFramed();\n}\n\n}  // namespace corvane\n",
        },
        [
            'src/lib/a.cpp:3: has the using-directive "using namespace pump_detail;" at namespace scope: it reaches the '
            "files compiled after it (put it in a function)",
            failed(1),
        ],
    ),
    (
        "a target a function makes",
        {
            "CMakeLists.txt": "function(fuzz_target name)\n  add_executable(${name} ${name}.cpp b.cpp)\nendfunction()\n\nfuzz_target(a)\n",
            "a.cpp": "#include <cstdint>\n\nusing namespace corvane;\n",
            "b.cpp": "int Size() { return 3; }\n",
        },
        [
            'src/lib/a.cpp:3: has the using-directive "using namespace corvane;" at namespace scope: it reaches the '
            "files compiled after it (put it in a function)",
            failed(1),
        ],
    ),
    (
        "a macro left defined, and one undefined again",
        {
            "CMakeLists.txt": LISTS,
            "a.cpp": "#if defined(__x86_64__)\n#define STEPS_IN_FOURS 1\n#endif\n\nint Steps() { return 4; }\n",
            "b.cpp": "#define LOCAL_SIZE 3\nint Size() { return LOCAL_SIZE; }\n#undef LOCAL_SIZE\n",
        },
        [
            "src/lib/a.cpp:2: leaves the macro STEPS_IN_FOURS defined for the files compiled after it (#undef it)",
            failed(1),
        ],
    ),
    (
        "a file's own name that a header declares for everyone",
        {
            "CMakeLists.txt": LISTS,
            "numeric.h": "#pragma once\nnamespace corvane {\ninline long Trunc(long double x) { return static_cast<long>(x); }\n}  // namespace corvane\n",
            "a.cpp": '#include "numeric.h"\nnamespace corvane {\nlong Steps(long double q) { return Trunc(q); }\n}  // namespace corvane\n',
            "b.cpp": "namespace corvane {\nnamespace {\nint Trunc(double value) { return static_cast<int>(value); }\n}  // namespace\n}  // namespace corvane\n",
        },
        [
            "src/lib/b.cpp:3 keeps Trunc for itself, and src/lib/numeric.h:3 declares it for every file that "
            "includes it (lib)",
            failed(1),
        ],
    ),
    (
        "names in namespaces apart, and in two targets",
        {
            "CMakeLists.txt": "add_library(lib STATIC a.cpp b.cpp)\nadd_library(other STATIC c.cpp)\n",
            "a.cpp": "namespace corvane::examples {\nnamespace {\nint Solve() { return 1; }\n}  // namespace\n}  // namespace corvane::examples\n",
            "b.cpp": "namespace corvane::testing {\nnamespace {\nint Solve() { return 2; }\n}  // namespace\n}  // namespace corvane::testing\n",
            "c.cpp": "namespace corvane::testing {\nnamespace {\nint Solve() { return 3; }\n}  // namespace\n}  // namespace corvane::testing\n",
        },
        [PASSED],
    ),
    (
        "an outer name and an inner one: apart until the outer's file writes code in the inner namespace",
        {
            "CMakeLists.txt": "add_library(lib STATIC a.cpp b.cpp)\nadd_library(other STATIC c.cpp d.cpp)\n",
            "a.cpp": "namespace corvane {\nnamespace {\nint Water() { return 1; }\n}  // namespace\n}  // namespace corvane\n",
            "b.cpp": "namespace corvane::testing {\nnamespace {\nint Water() { return 2; }\n}  // namespace\n}  // namespace corvane::testing\n",
            "c.cpp": "namespace corvane {\nnamespace {\nint Water() { return 1; }\n}  // namespace\nnamespace testing {\nint Twice() { return 2 * Water(); }\n}  // namespace testing\n}  // namespace corvane\n",
            "d.cpp": "namespace corvane::testing {\nnamespace {\nint Water() { return 2; }\n}  // namespace\n}  // namespace corvane::testing\n",
        },
        ["src/lib/c.cpp:3 and src/lib/d.cpp:3 both keep Water for themselves (other)", failed(1)],
    ),
    (
        "a name in one branch of an #if",
        {
            "CMakeLists.txt": LISTS,
            "a.cpp": "namespace corvane {\nnamespace {\n#if defined(__clang__)\nconstexpr int kLanes = 4;\n#else\nconstexpr int kWidth = 4;\n#endif\n}  // namespace\n}  // namespace corvane\n",
            "b.cpp": "namespace corvane {\nnamespace {\nconstexpr int kLanes = 2;\n}  // namespace\n}  // namespace corvane\n",
        },
        ["src/lib/a.cpp:4 and src/lib/b.cpp:3 both keep kLanes for themselves (lib)", failed(1)],
    ),
    (
        "printers of two types, and of one",
        {
            "CMakeLists.txt": LISTS,
            "a.cpp": "namespace corvane {\nnamespace {\nstruct TRealCase {};\nstd::ostream& operator<<(std::ostream& os, const TRealCase& c) { return os; }\nvoid PrintTo(const TPoint& p, std::ostream* os) {}\n}  // namespace\n}  // namespace corvane\n",
            "b.cpp": "namespace corvane {\nnamespace {\nstruct TLimitCase {};\nstd::ostream& operator<<(std::ostream& out, const TLimitCase& c) { return out; }\nvoid PrintTo(const TPoint& point, std::ostream* out) {}\n}  // namespace\n}  // namespace corvane\n",
        },
        [
            "src/lib/a.cpp:5 and src/lib/b.cpp:5 both keep PrintTo(const TPoint&, std::ostream*) for themselves (lib)",
            failed(1),
        ],
    ),
    (
        "a function type among a return type's template arguments is not the function's name",
        {
            "CMakeLists.txt": LISTS,
            "a.h": "namespace corvane {\nstruct TUnit {};\n}  // namespace corvane\n",
            "a.cpp": '#include "a.h"\nnamespace corvane {\nnamespace {\nstd::function<TUnit(int)> Always(TUnit unit) { return {}; }\n}  // namespace\n}  // namespace corvane\n',
            "b.cpp": "namespace corvane {\nnamespace {\nstd::function<TUnit(int)> Always(TUnit unit) { return {}; }\n}  // namespace\n}  // namespace corvane\n",
        },
        ["src/lib/a.cpp:4 and src/lib/b.cpp:3 both keep Always for themselves (lib)", failed(1)],
    ),
    (
        "a file that cannot be read",
        {
            "CMakeLists.txt": LISTS,
            "a.cpp": "namespace corvane {\n#if defined(__clang__)\nvoid Fast() {\n#else\nvoid Slow() {\n#endif\n}\n}  // namespace corvane\n",
            "b.cpp": "int Size() { return 3; }\n",
        },
        ["Cannot check: src/lib/a.cpp:1: cannot read an unbalanced {", failed(0)[:-1] + "; 1 thing(s) not read."],
    ),
]


class CheckUnity(unittest.TestCase):
    def test_cases(self):
        for case, files, expected in CASES:
            with self.subTest(case=case), tempfile.TemporaryDirectory() as root:
                folder = os.path.join(root, "src", "lib")
                os.makedirs(folder)
                for name, text in files.items():
                    with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
                        f.write(text)
                run = subprocess.run(
                    [sys.executable, SCRIPT, "--root", root], capture_output=True, text=True, check=False
                )
                self.assertEqual(run.stdout.splitlines(), expected)
                self.assertEqual(run.returncode, 0 if expected == [PASSED] else 1)


if __name__ == "__main__":
    unittest.main()
