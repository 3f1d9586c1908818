#pragma once

// What the goods-return wizard asks of the collection-instruction screen
// (TF_Instrucao_Titulo, found among the registered forms): instructions for
// the returned order's open titles (`sqlTitulos` with :SEQUENCIAL_PEDIDO
// bound to `pedido`), the instruction `codigo` preset, in return mode inside
// the return's transaction. `integral`: the full-return step, whose period,
// company list and "Selecionar Todos" stay available.

#include <string>

struct ContextoDevolucao;

class IInstrucaoDevolucao {
public:
    virtual ~IInstrucaoDevolucao() = default;
    virtual void InstrucaoDevolucao(ContextoDevolucao& contexto, const std::string& sqlTitulos,
                                    double pedido, double codigo, const std::string& descricao,
                                    bool integral) = 0;
};
