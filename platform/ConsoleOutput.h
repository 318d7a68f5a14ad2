#pragma once

/// Makes std::cout and std::cerr show our UTF-8 text as it is on a console.
/// On Windows a console takes wide text, whatever its code page: a stream
/// that goes to one converts its text and writes it through the console's
/// wide call. To a file or a pipe, and on other systems, the bytes go out as
/// they are. Called once, before anything is written.
void convertConsoleOutput();
