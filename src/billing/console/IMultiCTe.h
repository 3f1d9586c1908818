#pragma once

// What the billing console hands to the MultiCTe console it opens by class
// name ("TF_MultiCTe"): the load. The screen reads everything else itself.

class IMultiCTe {
public:
    virtual ~IMultiCTe() = default;
    // Sets FSequencialRomaneio; the screen becomes the global instance.
    virtual void DefineRomaneio(double sequencialRomaneio) = 0;
};
