#pragma once

// Registers the slip screen as the generator of the electronic-document
// consoles' slips (done when the library loads; tests linking the slip
// library call it themselves).
void RegistrarGeradorBoletosConsole();
