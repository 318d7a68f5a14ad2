#pragma once

/// Whether the process's standard error goes to a terminal (a console on
/// Windows) rather than to a file or a pipe.
bool standardErrorIsTerminal();
