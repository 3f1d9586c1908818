#pragma once

// What the goods-return wizard asks of the settlement screen
// (TF_Recebimento_Titulo, found among the registered forms): the return's
// client's open titles settled in return mode, inside the return's
// transaction. `integral`: the return is integral, single-title settlements
// carry zero amounts.

struct ContextoDevolucao;

class ILiquidacaoDevolucao {
public:
    virtual ~ILiquidacaoDevolucao() = default;
    virtual void LiquidaDevolucao(ContextoDevolucao& contexto, bool integral) = 0;
};
