#pragma once

// What the goods-return screens ask of the receivable-title list
// (TF_Titulo_Receber_Novo, found among the registered forms): the wizard a
// new title in its detail, shown modally, written inside the return's
// transaction while the wizard's titulo_devolucao is set; the return detail
// view a title shown read-only in its detail.

class ITituloReceberDevolucao {
public:
    virtual ~ITituloReceberDevolucao() = default;
    virtual void NovoTituloDevolucao() = 0;
    // The title of the company (0: any) in the detail, modally, every
    // control disabled but "Sair".
    virtual void VisualizaTituloDevolucao(double empresa, double titulo) = 0;
};
