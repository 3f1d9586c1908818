#pragma once

// TF_Rel_DivergenciaHomologacao: the report "Divergências Homologação
// Boleto", the differences between an account's homologated slip settings
// and those in use that the slip engine's homologation audit recorded in
// this session. The form is never shown; it carries the query and prints
// the report in the preview window.

#include "platform/db/dataset/Query.h"
#include "platform/ui/Form.h"

class TF_Rel_DivergenciaHomologacao : public velta::ui::Form {
    VELTA_UI_CLASS("TF_Rel_DivergenciaHomologacao")
public:
    explicit TF_Rel_DivergenciaHomologacao(velta::ui::Component* AOwner);
    ~TF_Rel_DivergenciaHomologacao() override;

    // The divergences of the current audit session (parameter SESSAO),
    // ordered by the changed field.
    velta::db::Query Q_DivergenciaHomologacaoBoleto{"Q_DivergenciaHomologacaoBoleto"};

    // The report in the preview window; the query is closed afterwards,
    // also on error.
    void Pr_ImprimeDivergenciaHomologacao();
};

extern TF_Rel_DivergenciaHomologacao* F_Rel_DivergenciaHomologacao;
