#pragma once

// What an electronic-document console offers the EPEC contingency list it
// opens: its log and the resolve of its selection (the invoices of key 1).

namespace velta::ui {
class RichEdit;
}

class ConsoleEPEC {
public:
    virtual ~ConsoleEPEC() = default;
    virtual velta::ui::RichEdit& logConsoleEPEC() = 0;
    // Reopens the console's selection and resolves it.
    virtual void resolverSelecaoEPEC() = 0;
};
