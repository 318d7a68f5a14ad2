#pragma once

/// Raises the number of files this process may hold open at once to the most
/// the system allows. Every track's factory keeps its archive open for the
/// whole run, so a game with many tracks needs more open files than the
/// default allows (1,024 descriptors on Linux, 512 C runtime streams on
/// Windows). Never lowers the limit; calling it again does no harm.
void raiseOpenFileLimit();
