// Framework: the process-wide default program, made current at start-up so that a draw
// before any game shader is in use still has a valid program (it draws red).
#pragma once

namespace qel {

// Needs a current context with the GL entry points loaded. Returns false (after a console
// line) without a context; true at once if some program is already current; otherwise
// builds the default program, keeps it and makes it current.
bool initFramework();

// Makes no program current and deletes the default program, if there is one.
void destroyFramework();

}  // namespace qel
