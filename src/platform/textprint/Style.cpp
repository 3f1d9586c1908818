#include "platform/textprint/Style.h"

namespace velta::textprint {

int LinesPerInchValue(LinesPerInch lpp) {
    return lpp == LinesPerInch::Oito ? 8 : 6;
}

double PrintFont::CharactersPerInch() const {
    double cpi = 10.0;
    switch (family) {
        case Family::Pica10:
            cpi = condensed ? 120.0 / 7.0 : 10.0;
            break;
        case Family::Elite12:
            cpi = condensed ? 20.0 : 12.0;
            break;
        case Family::Micro15:
            cpi = 15.0;
            break;
    }
    return wide ? cpi / 2.0 : cpi;
}

namespace {

PrintFont FontOfPitch(Pitch pitch) {
    PrintFont f;
    switch (pitch) {
        case Pitch::S05cpp:
            f.wide = true;
            break;
        case Pitch::S10cpp:
            break;
        case Pitch::S12cpp:
            f.family = PrintFont::Family::Elite12;
            break;
        case Pitch::S15cpp:
            f.family = PrintFont::Family::Micro15;
            break;
        case Pitch::S17cpp:
            f.condensed = true;
            break;
        case Pitch::S20cpp:
            f.family = PrintFont::Family::Elite12;
            f.condensed = true;
            break;
    }
    return f;
}

}  // namespace

PrintFont ResolveFont(Styles styles, Pitch defaultPitch) {
    Pitch pitch = defaultPitch;
    if (styles.Has(Style::comp20)) {
        pitch = Pitch::S20cpp;
    } else if (styles.Has(Style::comp17)) {
        pitch = Pitch::S17cpp;
    } else if (styles.Has(Style::comp15)) {
        pitch = Pitch::S15cpp;
    } else if (styles.Has(Style::comp12)) {
        pitch = Pitch::S12cpp;
    } else if (styles.Has(Style::normal)) {
        pitch = Pitch::S10cpp;
    }
    PrintFont f = FontOfPitch(pitch);
    f.wide = f.wide || styles.Has(Style::expandido);
    f.bold = styles.Has(Style::negrito);
    f.italic = styles.Has(Style::italico);
    f.underline = styles.Has(Style::sublinhado);
    return f;
}

double ColumnsPerInch(Pitch pitch) {
    return FontOfPitch(pitch).CharactersPerInch();
}

}  // namespace velta::textprint
