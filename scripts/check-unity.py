#!/usr/bin/env python3
"""Fails when two source files of a target could not be compiled as one file.

The libraries and test programs compile their source files a few at a time
as one file (CMake's unity build), so whatever a source file declares for
itself is seen by the files compiled after it in the same file. Which files
meet depends on the batch size and on the order of the target's list, so no
name a source file keeps for itself may be used by another file of its
target, whatever the batches:

  - the names a source file declares at namespace scope for itself: in an
    anonymous namespace (functions, variables, constants, types, aliases,
    enumerators, tests), `static` functions and variables, and outside one
    its constants (a `const` object has internal linkage), variables, types,
    aliases, enumerators and `inline`, `constexpr` and template functions,
    and the functions no header names. Two such names clash whatever their
    signatures: the same signature stops the build, another one silently
    binds a call to the other file's function. Only the functions a type's
    value is printed by (operators, GoogleTest's PrintTo) are told apart by
    their parameter types;
  - a using-declaration, alias or namespace alias is such a name too, unless
    both name the same thing (a redeclaration the language allows);
  - a name a header of the target declares meets every file-local name like
    it: the files that include the header see both;
  - a using-directive at namespace scope, which brings a whole namespace into
    every file after it, is refused outright (one in a function is fine);
  - so is a macro a source file leaves defined (#undef it at the end).

Names in two namespaces meet where one encloses the other: the inner name
hides the outer one from the code in the inner namespace, so a file whose
outer name is used by its own code in the inner namespace (or any file, for
a header's outer name) would see the other's; and a using-directive for the
inner namespace anywhere in the target brings its names out.

Every target of every CMakeLists.txt counts (those a function makes too),
compiled as one file or not, and every branch of every #if, so no clash
hides behind an option or a compiler. It reads the code as clang-format writes it, and says which file
it cannot read rather than guess.

Usage: scripts/check-unity.py [--root FOLDER] [--list]
  --root FOLDER  check that tree (default: the repository this script is in)
  --list         print every name found, by target, and check nothing
"""

import bisect
import os
import re
import subprocess
import sys
from collections import defaultdict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# ---------------------------------------------------------------------------
# A source as code: comments, literals and directives blanked (their lines
# kept), its macros and includes noted on the way.

CLEAN = re.compile(
    r"""
      (?P<directive>^[ \t]*\#(?:\\\n|/\*.*?(?:\*/|\Z)|[^\n/]|/(?![/*]))*(?://[^\n]*)?)
    | (?=[/"'RLuU])  # only these start the rest: a quick refusal elsewhere
      (?:
        (?P<comment>//[^\n]*|/\*.*?(?:\*/|\Z))
      | (?P<raw>(?<!\w)(?:u8|u|U|L)?R"(?P<delimiter>[^()\\ \n]{0,16})\(.*?(?:\)(?P=delimiter)"|\Z))
      | (?P<str>(?<!\w)(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*"?)
      | (?P<chr>(?<!\w)(?:u8|u|U|L)?'(?:[^'\\\n]|\\.)*'?)
      )
    """,
    re.VERBOSE | re.DOTALL | re.MULTILINE,
)
INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')
DEFINE = re.compile(r"\s*#\s*(define|undef)\s+([A-Za-z_][A-Za-z_0-9]*)")
IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z_0-9]*")
TOKEN = re.compile(
    r"""
      (?P<space>\s+)
    | (?P<str>""|'')
    | (?P<id>[A-Za-z_][A-Za-z_0-9]*)
    | (?P<num>\.?[0-9](?:[eEpP][+-]|'[0-9A-Za-z_]|[0-9A-Za-z_.])*)
    | (?P<punct><=>|\.\.\.|->\*|<<=|>>=|::|->|\+\+|--|<<|<=|>=|==|!=|&&|\|\||[-+*/%&|^]=|\.\*|.)
    """,
    re.VERBOSE | re.DOTALL,
)
USING_DIRECTIVE = re.compile(r"\busing\s+namespace\s+(?:[A-Za-z_][A-Za-z_0-9]*\s*::\s*)*([A-Za-z_][A-Za-z_0-9]*)\s*;")
BOUNDARY = re.compile(r"[;{}()\[\]]")
MACRO_CALL = re.compile(r"\s*([A-Z][A-Z0-9_]*[A-Z0-9])\s*\(.*\)", re.DOTALL)
NEXT_CHARACTER = re.compile(r"\s*(.)", re.DOTALL)
MACRO_NAME = re.compile(r"^[A-Z][A-Z0-9_]*[A-Z0-9]$")

KEYWORDS = {
    "alignas", "alignof", "auto", "bool", "char", "char8_t", "char16_t", "char32_t", "class", "const",
    "consteval", "constexpr", "constinit", "decltype", "double", "enum", "explicit", "extern", "float",
    "friend", "inline", "int", "long", "mutable", "noexcept", "operator", "register", "requires", "short",
    "signed", "sizeof", "static", "static_assert", "struct", "template", "thread_local", "typedef",
    "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t", "namespace",
    "final", "override", "__attribute__", "__restrict", "__restrict__",
}  # fmt: skip
# GoogleTest's test definitions: TEST(Suite, Name) defines the class Suite_Name_Test.
TESTS = {"TEST", "TEST_F", "TEST_P", "TYPED_TEST", "TYPED_TEST_P"}
# GoogleTest's macros whose first two arguments name what they define.
NAMED_BY_TWO = {"INSTANTIATE_TEST_SUITE_P", "INSTANTIATE_TYPED_TEST_SUITE_P", "TYPED_TEST_SUITE"}
# The functions found by the type of what they print: one per parameter type.
PRINTERS = {"PrintTo"}
CLOSE = {"(": ")", "[": "]", "{": "}"}


class Token:
    __slots__ = ("text", "line", "kind")

    def __init__(self, text, line, kind):
        self.text = text
        self.line = line
        self.kind = kind  # "id", "num", "str" or "punct"


class Group:
    """A bracketed part of a declaration, its tokens flat."""

    __slots__ = ("open", "tokens", "line")
    kind = "group"

    def __init__(self, open_, tokens, line):
        self.open = open_
        self.tokens = tokens
        self.line = line

    @property
    def text(self):
        return self.open

    def __repr__(self):
        return self.open + " ".join(t.text for t in self.tokens) + CLOSE[self.open]


def is_word(item, *texts):
    return not isinstance(item, Group) and (not texts or item.text in texts)


def flat(items):
    return " ".join(repr(x) if isinstance(x, Group) else x.text for x in items)


def flatten(items):
    out = []
    for item in items:
        if isinstance(item, Group):
            out.append(Token(item.open, item.line, "punct"))
            out.extend(item.tokens)
            out.append(Token(CLOSE[item.open], item.line, "punct"))
        else:
            out.append(item)
    return out


def equals_at(head):
    """The index of the = that starts an initialiser or an alias's type (not operator=), or None."""
    for index, item in enumerate(head):
        if is_word(item, "=") and not (index > 0 and is_word(head[index - 1], "operator")):
            return index
    return None


def clean(text):
    """(code, {macro: line of its #define still in force at the end}, [headers included with ""])."""
    defined = {}
    included = []
    line = [1, 0]  # the line at a position, counted on as the matches go

    def blank(match):
        start = match.start()
        line[0] += text.count("\n", line[1], start)
        line[1] = start
        value = match.group(0)
        kind = match.lastgroup
        if kind == "directive":
            directive = re.sub(r"/\*.*?\*/|\\\n", " ", value, flags=re.DOTALL)
            found = INCLUDE.match(directive)
            if found:
                included.append(found.group(1))
            found = DEFINE.match(directive)
            if found and found.group(1) == "define":
                defined[found.group(2)] = line[0]
            elif found:
                defined.pop(found.group(2), None)
        newlines = "\n" * value.count("\n")
        if kind in ("raw", "str"):
            return '""' + newlines
        if kind == "chr":
            return "''" + newlines
        return " " + newlines

    return CLEAN.sub(blank, text), defined, included


def parameter_types(head, name):
    """The parameter types of the function name in head, "(T1, T2)", without parameter names or defaults."""
    for index, item in enumerate(head):
        if not (isinstance(item, Group) and item.open == "("):
            continue
        if not flat(head[:index]).replace(" ", "").endswith(name):
            continue
        parameters, current, depth = [], [], 0
        for t in item.tokens + [Token(",", 0, "punct")]:
            if t.text in ("(", "[", "{", "<"):
                depth += 1
            elif t.text in (")", "]", "}", ">"):
                depth -= 1
            elif t.text == "," and depth == 0:
                texts = [x.text for x in current]
                if "=" in texts:
                    current = current[: texts.index("=")]
                names = [x for x in current if x.kind == "id" and x.text not in KEYWORDS]
                if len(names) > 1 and current[-1] is names[-1]:
                    current = current[:-1]
                text = ""
                for k, x in enumerate(current):
                    text += x.text
                    if x.kind == "id" and k + 1 < len(current) and current[k + 1].kind == "id":
                        text += " "
                parameters.append(text)
                current = []
                continue
            current.append(t)
        return "(" + ", ".join(p for p in parameters if p) + ")"
    return "()"


# ---------------------------------------------------------------------------
# The declarations of a source file at namespace scope.


class Name:
    """A name declared at namespace scope."""

    __slots__ = ("name", "kind", "path", "line", "scope", "same_as", "anonymous")

    def __init__(self, name, kind, path, line, scope, same_as, anonymous):
        self.name = name
        self.kind = kind
        self.path = path
        self.line = line
        self.scope = scope  # the named namespaces around it, outermost first
        self.same_as = same_as  # what an alias or using-declaration names, as written
        self.anonymous = anonymous


class FileDeclarations:
    """What one file declares at namespace scope: a source file its file-local names and its leaks, a
    header every name (it is seen by every file that includes it)."""

    def __init__(self, path, header_words, header=False):
        self.path = path
        self.header = header
        self.header_words = header_words
        self.names = []
        self.leaks = []  # (line, message)
        self.errors = []
        with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
            self.code, defined, self.included = clean(f.read())
        if not header:
            for macro, line in sorted(defined.items(), key=lambda item: item[1]):
                self.leaks.append((line, f"leaves the macro {macro} defined for the files compiled after it (#undef it)"))
        self.lines = [0] + [m.end() for m in re.finditer(r"\n", self.code)]
        # The namespaces its using-directives name, in functions too: there
        # they bring the namespace's names out to the function's namespace.
        self.nominated = {m.group(1) for m in USING_DIRECTIVE.finditer(self.code)}
        self.scope = []
        self.opened = {()}  # every namespace the file writes code in
        self.closing = {}  # the position of each { -> that of its }
        self._parse()

    def _line(self, position):
        return bisect.bisect_right(self.lines, position)

    def _parse(self):
        stack = []
        for match in re.finditer(r"[{}]", self.code):
            if match.group(0) == "{":
                stack.append(match.start())
            elif stack:
                self.closing[stack.pop()] = match.start()
            else:
                self.errors.append(f"{self.path}:{self._line(match.start())}: cannot read an unbalanced }}")
                return
        if stack:
            self.errors.append(f"{self.path}:{self._line(stack[-1])}: cannot read an unbalanced {{")
            return
        try:
            self._namespace_body(0, len(self.code), anonymous=False)
        except ValueError as error:
            self.errors.append(str(error))

    def _items(self, start, end):
        """The tokens of code[start:end], each bracketed part a Group."""
        stack, opens = [[]], []
        line = bisect.bisect_right(self.lines, start)
        for match in TOKEN.finditer(self.code, start, end):
            kind = match.lastgroup
            value = match.group(kind)
            if kind == "space":
                line += value.count("\n")
                continue
            t = Token(value, line, kind)
            if value in ("(", "[", "{"):
                opens.append(t)
                stack.append([])
            elif value in (")", "]", "}"):
                if not opens:
                    raise ValueError(f"{self.path}:{line}: cannot read an unbalanced {value}")
                inner = stack.pop()
                opened = opens.pop()
                stack[-1].append(Group(opened.text, flatten(inner), opened.line))
            else:
                stack[-1].append(t)
        if opens:
            raise ValueError(f"{self.path}:{opens[-1].line}: cannot read an unbalanced {opens[-1].text}")
        return stack[0]

    def _statement_end(self, position, end):
        """Where the declaration from position ends: at its ; { or }, bracketed parts skipped; a macro
        invoked without a semicolon (Q_DECLARE_METATYPE(T)) ends after its ), the position returned."""
        code = self.code
        depth = 0
        start = position
        while True:
            match = BOUNDARY.search(code, position, end)
            if not match:
                return end
            c = match.group(0)
            at = match.start()
            position = at + 1
            if c in "([":
                depth += 1
            elif c in ")]":
                depth -= 1
                if depth == 0 and c == ")":
                    macro = MACRO_CALL.match(code, start, at + 1)
                    if macro and macro.group(1) not in TESTS:
                        after = NEXT_CHARACTER.match(code, at + 1, end)
                        if after and after.group(1) not in (";", "{", "-", ".", ",", "(", "["):
                            return at + 1
            elif c == "{":
                if depth == 0:
                    return at
                position = self.closing[at] + 1  # a lambda or braced value inside brackets
            elif depth == 0:
                return at

    def _namespace_body(self, position, end, anonymous):
        code = self.code
        while True:
            at = self._statement_end(position, end)
            if at >= end:
                if code[position:end].strip():
                    raise ValueError(f"{self.path}:{self._line(position)}: cannot read where this declaration ends")
                return
            if code[at] == ";":
                self._declaration(self._items(position, at), anonymous, ";")
                position = at + 1
            elif code[at] == "{":
                position = self._block(self._items(position, at), at, anonymous)
            elif code[at] == "}":
                raise ValueError(f"{self.path}:{self._line(at)}: cannot read an unbalanced }}")
            else:  # after a macro invoked without a semicolon
                self._declaration(self._items(position, at), anonymous, ";")
                position = at

    @staticmethod
    def _strip_prefix(head):
        """The declaration without attributes and template heads; whether it had a template head."""
        head = list(head)
        template = False
        while head:
            first = head[0]
            if isinstance(first, Group) and first.open == "[":
                head.pop(0)
            elif is_word(first, "__attribute__", "alignas", "__declspec"):
                head.pop(0)
                if head and isinstance(head[0], Group):
                    head.pop(0)
            elif is_word(first, "template"):
                template = True
                head.pop(0)
                depth = 0
                while head and is_word(head[0], "<") or (head and depth > 0):
                    item = head.pop(0)
                    if is_word(item, "<"):
                        depth += 1
                    elif is_word(item, ">"):
                        depth -= 1
                    elif is_word(item, ">>"):
                        depth -= 2
                    if depth <= 0:
                        break
            else:
                break
        return head, template

    def _block(self, head, at, anonymous):
        """Reads the construct whose { is at code[at]; returns the position after it."""
        line = self._line(at)
        close = self.closing[at]
        words = [x.text for x in head if is_word(x)]
        if words[:2] == ["inline", "namespace"]:
            head, words = head[1:], words[1:]
        if words[:1] == ["namespace"]:
            if len(head) == 1:
                self._namespace_body(at + 1, close, anonymous=True)
                return close + 1
            outer = self.scope
            self.scope = outer + [w for w in words[1:] if w not in ("::", "inline")]
            self.opened.add(tuple(self.scope))
            try:
                self._namespace_body(at + 1, close, anonymous=anonymous)
            finally:
                self.scope = outer
            return close + 1
        if words == ["extern"] and len(head) == 2 and head[1].kind == "str":
            self._namespace_body(at + 1, close, anonymous=anonymous)
            return close + 1
        stripped, _ = self._strip_prefix(head)
        kind = self._type_kind(stripped)
        if kind:
            name = self._type_name(stripped)
            if name:
                self._record(name, "type", line, anonymous, True)
            if kind == "enum" and not any(is_word(x, "class", "struct") for x in stripped[1:3]):
                self._enumerators(self._items(at + 1, close), anonymous)
            # Declarators after the closing brace: struct {...} kValue;
            after = self._statement_end(close + 1, len(self.code))
            tail = self._items(close + 1, after)
            if any(is_word(x) and x.kind == "id" for x in tail):
                self._declaration(stripped[:1] + tail, anonymous, ";")
            return after + 1
        is_function = self._is_function(stripped)
        if is_function is None:
            raise ValueError(f"{self.path}:{line}: cannot read the declaration before this {{ ({flat(head)})")
        if is_function:
            self._declaration(head, anonymous, "{")
            return close + 1
        # A braced initialiser: the declaration runs on to its semicolon.
        after = self._statement_end(close + 1, len(self.code))
        self._declaration(head + [Group("{", [], line)] + self._items(close + 1, after), anonymous, "=")
        return after + 1

    @staticmethod
    def _type_kind(head):
        """'class' or 'enum' for a class or enumeration head, else None."""
        for item in head:
            if isinstance(item, Group) or item.text in ("=", "operator"):
                return None
            if item.text in ("class", "struct", "union"):
                return "class"
            if item.text == "enum":
                return "enum"
        return None

    @staticmethod
    def _type_name(head):
        """The name a class or enumeration head declares; None for an unnamed or qualified one."""
        for index, item in enumerate(head):
            if is_word(item, "class", "struct", "union", "enum"):
                rest = head[index + 1 :]
                while rest and (is_word(rest[0], "class", "struct") or isinstance(rest[0], Group)):
                    rest = rest[1:]
                if not rest or rest[0].kind != "id" or rest[0].text in KEYWORDS:
                    return None
                if len(rest) > 1 and is_word(rest[1], "::", "<"):
                    return None  # a member class, or a specialisation of a class declared elsewhere
                return rest[0].text
        return None

    @staticmethod
    def _is_function(head):
        """Whether a head before { defines a function (True), a variable (False) or neither (None)."""
        if not head or isinstance(head[0], Group):
            return None
        if equals_at(head) is not None:
            return False
        if head[0].text in TESTS or any(isinstance(x, Group) and x.open == "(" for x in head):
            return True
        if head[-1].kind == "id" or (isinstance(head[-1], Group) and head[-1].open == "["):
            return False  # Name{...} or Name[]{...}
        return None

    def _enumerators(self, items, anonymous):
        expect, depth = True, 0
        for t in flatten(items):
            if t.text in ("(", "[", "{"):
                depth += 1
            elif t.text in (")", "]", "}"):
                depth -= 1
            elif depth == 0 and t.text == ",":
                expect = True
                continue
            if expect and depth == 0 and t.kind == "id":
                self._record(t.text, "enumerator", t.line, anonymous, True)
            if depth == 0:
                expect = False

    def _declaration(self, head, anonymous, end):
        """Records what a declaration at namespace scope names; end: the ; or { after it, = after an
        initialiser."""
        if not head:
            return
        line = head[0].line
        head, template = self._strip_prefix(head)
        if not head:
            return
        first = head[0]
        if isinstance(first, Group):
            raise ValueError(f"{self.path}:{line}: cannot read the declaration ({flat(head)})")
        words = [x.text for x in head if is_word(x)]
        equals = equals_at(head)
        if first.text in ("static_assert", "asm", "__asm__", "FRIEND_TEST"):
            return
        if first.text == "using":
            if words[1:2] == ["namespace"]:
                if not self.header:
                    self.leaks.append(
                        (line, f'has the using-directive "{flat(head)};" at namespace scope: it reaches the files '
                         "compiled after it (put it in a function)")
                    )
                return
            if equals is not None:  # using Name = type; may be repeated for the same type
                self._record(words[1], "alias", line, anonymous, True, "= " + flat(head[equals + 1 :]))
                return
            name = [x for x in head if is_word(x) and x.kind == "id"][-1].text
            self._record(name, "using-declaration", line, anonymous, True, flat(head[1:]))
            return
        if first.text == "namespace":
            if len(words) >= 3 and words[2] == "=":
                self._record(words[1], "namespace alias", line, anonymous, True, " ".join(words[3:]))
                return
            raise ValueError(f"{self.path}:{line}: cannot read the declaration ({flat(head)})")
        if first.text == "typedef":
            names = [(k, x) for k, x in enumerate(head) if is_word(x) and x.kind == "id" and x.text not in KEYWORDS]
            if names:
                k, x = names[-1]
                self._record(x.text, "alias", line, anonymous, True, "= " + flat(head[1:k] + head[k + 1 :]))
            return
        if first.text == "extern" and equals is None and not self.header:
            if not (len(head) > 1 and head[1].kind == "str"):
                return  # declares what another file defines
        if first.text in TESTS:
            args = [t.text for t in head[1].tokens if t.text != ","] if len(head) > 1 and isinstance(head[1], Group) else []
            if len(args) != 2:
                raise ValueError(f"{self.path}:{line}: cannot read the test ({flat(head)})")
            self._record(f"{args[0]}_{args[1]}_Test", "test", line, anonymous, True)
            return
        if MACRO_NAME.match(first.text) and len(head) >= 2 and isinstance(head[1], Group) and head[1].open == "(":
            # Another macro: what it defines is named by its arguments.
            args = head[1]
            if first.text in NAMED_BY_TWO:
                args = repr(Group("(", [t for t in args.tokens if t.text != ","][:2], args.line))
            self._record(f"{first.text}{args!r}", "macro use", line, anonymous, True)
            return
        if self._type_kind(head) and equals is None and not any(isinstance(x, Group) for x in head):
            name = self._type_name(head)  # struct Name;
            if name and (anonymous or self.header):
                self._record(name, "type", line, anonymous, True)
            return
        name, qualified, is_function = self._declarator_name(head)
        if name is None:
            raise ValueError(f"{self.path}:{line}: cannot read the declaration ({flat(head)})")
        if qualified:
            return  # defines a member or a name declared in a header
        specifiers = set(words[: words.index(name)] if name in words else words)
        if is_function:
            if end == ";" and not anonymous and "static" not in specifiers and not self.header:
                return  # declares a function another file defines
            own = (
                bool(specifiers & {"static", "inline", "constexpr", "consteval"})
                or template
                or name not in self.header_words
            )
            if name.startswith("operator") or name in PRINTERS:
                name += parameter_types(head, name)
            self._record(name, "function", line, anonymous, own)
            return
        self._record(name, "variable", line, anonymous, True)
        # The further declarators of its list: int kX0 = 1, kX1 = 2;
        at = next((k for k, x in enumerate(head) if is_word(x, name) and x.kind == "id"), len(head))
        expect = False
        for x in head[at + 1 :]:
            if is_word(x, ","):
                expect = True
            elif expect and is_word(x, "*", "&", "&&", "const"):
                continue
            elif expect and is_word(x) and x.kind == "id" and x.text not in KEYWORDS:
                self._record(x.text, "variable", x.line, anonymous, True)
                expect = False
            else:
                expect = False

    @staticmethod
    def _declarator_name(head):
        """(name, qualified, is_function) of a function's or a variable's declaration."""
        stop = equals_at(head)
        part = head if stop is None else head[:stop]
        for index, item in enumerate(part):
            if not (isinstance(item, Group) and item.open == "("):
                continue
            before = part[:index]
            if not any(is_word(x, "operator") for x in before):
                # A function type among template arguments, std::function<T(int)> Name(...), is not the
                # declarator's parameter list.
                depth = sum(1 if is_word(x, "<") else -1 if is_word(x, ">") else -2 if is_word(x, ">>") else 0
                            for x in before)
                if depth > 0:
                    continue
            for k, x in enumerate(before):
                if is_word(x, "operator"):  # operator== ( ... )
                    symbol = "".join(y.open if isinstance(y, Group) else y.text for y in before[k + 1 :])
                    return "operator" + symbol, k > 0 and is_word(before[k - 1], "::"), True
            if not before or isinstance(before[-1], Group):
                return None, False, False
            previous = before[-1]
            if previous.text in ("__attribute__", "alignas", "decltype", "noexcept", "throw"):
                continue
            if previous.kind == "id":
                qualified = len(before) > 1 and is_word(before[-2], "::")
                initialiser = FileDeclarations._initialises(item, part[index + 1 :])
                return previous.text, qualified, not initialiser
            if previous.text == ">":  # a function template's specialisation: Name<...>(...)
                depth = 0
                for k in range(len(before) - 1, 0, -1):
                    if is_word(before[k], ">"):
                        depth += 1
                    elif is_word(before[k], "<"):
                        depth -= 1
                        if depth == 0:
                            return before[k - 1].text, k > 1 and is_word(before[k - 2], "::"), True
            return None, False, False
        names = [(k, x) for k, x in enumerate(part) if is_word(x) and x.kind == "id" and x.text not in KEYWORDS]
        if not names:
            return None, False, False
        k, x = names[-1]
        return x.text, k > 0 and is_word(part[k - 1], "::"), False

    @staticmethod
    def _initialises(group, rest):
        """Whether Name( ... ) initialises a variable rather than lists a function's parameters."""
        if any(isinstance(x, Group) and x.open == "{" for x in rest) or not group.tokens:
            return False
        if any(t.text == "=" for t in group.tokens):
            return False  # a parameter's default
        return any(t.kind in ("str", "num") for t in group.tokens)

    def _record(self, name, kind, line, anonymous, own, same_as=None):
        """Notes a name; own: whether it is the file's own even outside an anonymous namespace."""
        if anonymous or own or self.header:
            self.names.append(Name(name, kind, self.path, line, tuple(self.scope), same_as, anonymous))


# ---------------------------------------------------------------------------
# The targets and their sources, from every CMakeLists.txt; the headers.

CMAKE_COMMAND = re.compile(r"\b(add_library|add_executable|target_sources)\s*\(", re.I)
SOURCE_SUFFIXES = (".cpp", ".cc", ".cxx", ".c")


def tracked(suffix):
    """The files of the tree whose names end so: those git knows, else all."""
    listed = subprocess.run(
        ["git", "ls-files", "--cached", "--others", "--exclude-standard", "*" + suffix],
        cwd=ROOT,
        capture_output=True,
        text=True,
    )
    if listed.returncode == 0 and subprocess.run(
        ["git", "rev-parse", "--show-toplevel"], cwd=ROOT, capture_output=True, text=True
    ).stdout.strip() == os.path.realpath(ROOT):
        found = listed.stdout.split()
    else:
        found = []
        for folder, subfolders, names in os.walk(ROOT):
            subfolders[:] = [s for s in subfolders if not s.startswith(".") and s != "build"]
            found += [os.path.relpath(os.path.join(folder, n), ROOT) for n in names if n.endswith(suffix)]
    return sorted(f for f in found if os.path.exists(os.path.join(ROOT, f)))


def cmake_arguments(text, start):
    """The arguments of the command whose ( is just before text[start]."""
    args, current = [], []
    depth, i = 1, start
    while i < len(text):
        c = text[i]
        if c == "#":
            i = text.find("\n", i) if "\n" in text[i:] else len(text)
            continue
        if c == '"':
            end = i + 1
            while end < len(text) and text[end] != '"':
                end += 2 if text[end] == "\\" else 1
            current.append(text[i + 1 : end])
            i = end + 1
            continue
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
            if depth == 0:
                break
        if c.isspace():
            if current:
                args.append("".join(current))
                current = []
        else:
            current.append(c)
        i += 1
    if current:
        args.append("".join(current))
    return args


FUNCTION = re.compile(r"(?is)\b(function|macro)\s*\(\s*([A-Za-z_0-9]+)([^)]*)\)(.*?)\bend\1\s*\([^)]*\)")


def read_targets(errors):
    """{target: [its source files]} over every CMakeLists.txt, the targets a function makes with
    each call's arguments."""
    targets = defaultdict(list)
    texts, functions = {}, {}
    for cmake_file in tracked("CMakeLists.txt"):
        with open(os.path.join(ROOT, cmake_file), encoding="utf-8") as f:
            text = re.sub(r"(?m)#.*$", "", f.read())
        for match in FUNCTION.finditer(text):
            functions[match.group(2).lower()] = (match.group(3).split(), match.group(4))
        texts[cmake_file] = FUNCTION.sub("", text)

    def add(cmake_file, text):
        directory = os.path.dirname(cmake_file)
        for match in CMAKE_COMMAND.finditer(text):
            args = cmake_arguments(text, match.end())
            if not args:
                continue
            target = args[0]
            if "${" in target:
                errors.append(f"{cmake_file}: cannot tell the name of the target {target}")
                continue
            for arg in args[1:]:
                if not arg.lower().endswith(SOURCE_SUFFIXES):
                    continue
                path = arg
                for variable in ("PROJECT_SOURCE_DIR", "CMAKE_SOURCE_DIR"):
                    path = path.replace("${%s}" % variable, ROOT)
                for variable in ("CMAKE_CURRENT_SOURCE_DIR", "CMAKE_CURRENT_LIST_DIR"):
                    path = path.replace("${%s}" % variable, os.path.join(ROOT, directory))
                if "${" in path or "$<" in path:
                    errors.append(f"{cmake_file}: cannot tell which file {arg} of {target} is")
                    continue
                path = os.path.relpath(os.path.normpath(os.path.join(ROOT, directory, path)), ROOT)
                if not os.path.exists(os.path.join(ROOT, path)):
                    errors.append(f"{cmake_file}: {target} lists {arg}, which does not exist")
                elif path not in targets[target]:
                    targets[target].append(path)

    for cmake_file, text in texts.items():
        add(cmake_file, text)
        for match in re.finditer(r"\b([A-Za-z_0-9]+)\s*\(", text):
            if match.group(1).lower() not in functions:
                continue
            parameters, body = functions[match.group(1).lower()]
            arguments = cmake_arguments(text, match.end())
            for parameter, argument in zip(parameters, arguments):
                body = body.replace("${%s}" % parameter, argument)
            add(cmake_file, body)
    return targets


class Headers:
    """The tree's headers: what each includes and declares at namespace scope."""

    def __init__(self):
        self.paths = tracked(".h")
        self.known = set(self.paths)
        self.words = set()  # every identifier some header uses
        for path in self.paths:
            with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
                self.words.update(IDENTIFIER.findall(f.read()))
        self.parsed = {}
        self.resolved = {}

    def declarations(self, path):
        if path not in self.parsed:
            self.parsed[path] = FileDeclarations(path, self.words, header=True)
        return self.parsed[path]

    def resolve(self, includer, name):
        """The headers #include "name" in includer may mean: beside it, under src/ or tests/, else any
        whose path ends so."""
        key = (os.path.dirname(includer), name)
        if key not in self.resolved:
            found = []
            for base in (os.path.dirname(includer), "src", "tests"):
                candidate = os.path.normpath(os.path.join(base, name))
                if candidate in self.known:
                    found = [candidate]
                    break
            else:
                found = [h for h in self.paths if h.endswith("/" + name)]
            self.resolved[key] = found
        return self.resolved[key]

    def reachable(self, sources, files):
        """Every header the sources include, directly or not."""
        seen = set()
        work = [h for path in sources for name in files[path].included for h in self.resolve(path, name)]
        while work:
            header = work.pop()
            if header not in seen:
                seen.add(header)
                work += [h for name in self.declarations(header).included for h in self.resolve(header, name)]
        return sorted(seen)


# ---------------------------------------------------------------------------
# Where names meet.

ABSOLUTE = ("std ", ":: ", "= std ", "= ::")


def meet(x, y, files, nominated):
    """Whether the names x and y, of two files, meet when the files are compiled as one."""
    if x.same_as is not None and x.same_as == y.same_as:
        if x.scope == y.scope or x.same_as.startswith(ABSOLUTE):
            return False  # the same alias or using-declaration, declared again
    if x.scope == y.scope:
        return True
    outer, inner = (x, y) if len(x.scope) < len(y.scope) else (y, x)
    if inner.scope[: len(outer.scope)] != outer.scope:
        return False  # neither namespace encloses the other
    if any(name in nominated for name in inner.scope[len(outer.scope) :]):
        return True  # a using-directive brings the inner name out
    if outer.path not in files:
        return True  # a header's name, which code in the inner namespace may use
    return any(scope[: len(inner.scope)] == inner.scope for scope in files[outer.path].opened)


def check(list_names):
    errors, problems = [], []
    targets = read_targets(errors)
    headers = Headers()
    files = {}
    for target in sorted(targets):
        for path in targets[target]:
            if path not in files:
                files[path] = FileDeclarations(path, headers.words)
    for path in sorted(files):
        errors.extend(files[path].errors)
        if any(path in sources and len(sources) > 1 for sources in targets.values()):
            problems += [f"{path}:{line}: {message}" for line, message in files[path].leaks]
    reported = set()
    for target in sorted(targets):
        reachable = headers.reachable(targets[target], files)
        nominated = set()
        for parsed in [files[p] for p in targets[target]] + [headers.declarations(h) for h in reachable]:
            nominated |= parsed.nominated
        # A using-declaration of a header's alias is that alias.
        aliases = defaultdict(list)
        for header in reachable:
            for h in headers.declarations(header).names:
                if h.kind == "alias":
                    aliases[h.name].append(h)
        by_name = defaultdict(list)
        for path in targets[target]:
            for x in files[path].names:
                if x.kind == "using-declaration" and x.name in aliases:
                    qualifier = tuple(w for w in x.same_as.split() if w != "::")[:-1]
                    meant = {h.same_as for h in aliases[x.name] if h.scope[len(h.scope) - len(qualifier) :] == qualifier}
                    if len(meant) == 1:
                        x.same_as = meant.pop()
                by_name[x.name].append(x)
        if list_names:
            for name in sorted(by_name):
                print(f"{target}: {name}: " + ", ".join(f"{n.path}:{n.line} ({n.kind})" for n in by_name[name]))
            continue
        for name, declared in sorted(by_name.items()):
            for i, x in enumerate(declared):
                for y in declared[i + 1 :]:
                    key = (name, *sorted([x.path, y.path]))
                    if x.path != y.path and key not in reported and meet(x, y, files, nominated):
                        reported.add(key)
                        a, b = sorted([x, y], key=lambda n: n.path)
                        problems.append(f"{a.path}:{a.line} and {b.path}:{b.line} both keep {name} for themselves ({target})")
        for header in reachable:
            for h in headers.declarations(header).names:
                for x in by_name.get(h.name, ()):
                    if x.kind == "using-declaration" or not meet(x, h, files, nominated):
                        continue
                    if not x.anonymous and x.scope == h.scope and x.kind in ("type", "function", "variable"):
                        continue  # the header's own, defined here
                    key = (h.name, x.path, h.path)
                    if key not in reported:
                        reported.add(key)
                        problems.append(
                            f"{x.path}:{x.line} keeps {h.name} for itself, and {h.path}:{h.line} declares it for every "
                            f"file that includes it ({target})"
                        )
    for parsed in headers.parsed.values():
        errors.extend(parsed.errors)
    for error in errors:
        print(f"Cannot check: {error}")
    for problem in problems:
        print(problem)
    if list_names:
        return 1 if errors else 0
    if errors or problems:
        print(
            f"Unity check: {len(problems)} name(s) two source files of a target would share, or leak, when "
            "compiled as one file" + (f"; {len(errors)} thing(s) not read" if errors else "") + "."
        )
        return 1
    print("Unity check: no two source files of a target share a name either keeps for itself, and none leaks one.")
    return 0


def main(argv):
    global ROOT
    args = argv[1:]
    if "--root" in args:
        at = args.index("--root")
        ROOT = os.path.abspath(args[at + 1])
        del args[at : at + 2]
    list_names = "--list" in args
    unknown = [a for a in args if a != "--list"]
    if unknown:
        print(__doc__.split("Usage:")[1].strip(), file=sys.stderr)
        return 2
    return check(list_names)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
