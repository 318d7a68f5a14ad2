#pragma once

/// Makes an error that nothing caught end the program like every other:
/// "corvane: TEXT" on standard error and exit status 1, instead of an abort.
/// Such an error is one thrown while the program ends (by a static
/// destructor or an exit handler), or out of a destructor or a function that
/// may not raise. Standard output is flushed first.
void reportUncaughtErrors();
