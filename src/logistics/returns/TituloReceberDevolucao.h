#pragma once

// What the goods-return wizard asks of the receivable-title list
// (TF_Titulo_Receber_Novo, found among the registered forms): a new title
// in its detail, shown modally, written inside the return's transaction
// while the wizard's titulo_devolucao is set.

class ITituloReceberDevolucao {
public:
    virtual ~ITituloReceberDevolucao() = default;
    virtual void NovoTituloDevolucao() = 0;
};
