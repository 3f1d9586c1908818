// The billing console's save rules of its load row: every post of the row,
// a tick in the grid or the save of the load detail, passes them; the first
// broken rule shows its message and refuses the post (the row stays in edit
// with the user's values, nothing is written).

#include <cmath>

#include "billing/load_detail/PedidoCTe.h"
#include "billing/console/U_Faturamento.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Sql.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Valores.h"
#include "framework/global/CommercialChecks.h"
#include "framework/global/Lookups.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

using namespace velta;
using namespace velta::ui;
using namespace detalhe_romaneio;

namespace {

// Checks a load row just before it is posted and stops the post at the first failure.
// Q_RomaneioBeforePost goes through its rules in order; a failing one shows its message and then
// calls Recusa, which carries no text of its own and does not return. Which rules apply depends on
// shared console state: grava_romaneio, frete, GravandoFreteRomaneio, the selection held in
// selecaoAntesEdicao and whether the load detail exists. Some steps also change the row, clearing
// or filling fields that are then written by the same post. Q_RomaneioAfterPost updates
// grava_romaneio once the row is through.
[[noreturn]] void Recusa() {
    rtl::Abort();
}

// The seal or CT-e order edit of the load detail takes the focus.
void FocaNoDetalhe(bool lacre) {
    // The pointer is set only while the detail is open; without it there is no edit to focus.
    TF_Faturamento_Detalhe_Romaneio* detalhe = F_Faturamento_Detalhe_Romaneio;
    if (detalhe == nullptr)
        return;
    // The two edits are cast to their common base because both branches of the conditional must
    // yield the same type.
    WinControl& c = lacre ? static_cast<WinControl&>(detalhe->DBEditLacre)
                          : static_cast<WinControl&>(detalhe->edtPedidoCTe);
    // An edit that cannot take the focus is left alone. The message has been shown by then and the
    // caller still refuses the post.
    if (c.Enabled() && c.CanFocus())
        c.SetFocus();
}

}  // namespace

// An unchanged selection means that something other than the tick was saved, which sets
// grava_romaneio. Going from 0 to 0 sets it; going from 0 to 1 leaves it as it was.
void TF_Faturamento::Q_RomaneioAfterPost(db::Dataset& DataSet) {
    const rtl::Variant selecao = DataSet.FieldByName("SELECAO_EDOC").Value();
    if (Numero(selecao) == Numero(selecaoAntesEdicao))
        grava_romaneio = true;
}

// True when the carrier exists and its cgc, passed through velta.so_numero, equals that of no
// company. A carrier that is not found yields no row and therefore false. The call also refreshes
// transp_conhecimento_tr, which the CT-e rule reads right after it.
bool TF_Faturamento::transportadoraTerceiro(double transportadora) {
    const bool terceira =
        !Valor({"select /*PRG # 4405*/ 1 from VELTA_VEN.TRANSPORTADORA t",
                " where t.sequencial_transportadora = :sequencial_transportadora",
                "   and not exists (select 1 from VELTA_FIS.EMPRESA e",
                "                    where velta.so_numero(e.cgc) = velta.so_numero(t.cgc))"},
               {{"sequencial_transportadora", transportadora}})
             .IsNull();
    // Filled whatever the answer above, so the member belongs to the carrier of the latest call,
    // not to the row being edited.
    transp_conhecimento_tr = Numero(Valor(
        {"select nvl(t.gerar_conhecimento_transporte, 0)", "  from VELTA_VEN.TRANSPORTADORA t",
         " where t.sequencial_transportadora = :sequencial_transportadora"},
        {{"sequencial_transportadora", transportadora}}));
    return terceira;
}

// The order of the rules is part of their meaning. Rules 1 and 2 run for a tick as well; rule 3
// then lets the tick through, so the costlier checks further down run only when the selection is
// unchanged.
void TF_Faturamento::Q_RomaneioBeforePost(db::Dataset& DataSet) {
    db::Dataset& r = DataSet;
    TF_Faturamento_Detalhe_Romaneio* detalhe = F_Faturamento_Detalhe_Romaneio;
    // Trimmed, so a field holding only spaces counts as empty.
    auto texto = [&r](const char* campo) { return rtl::Trim(r.FieldByName(campo).AsString()); };
    const std::string lacre = texto("NUMERO_LACRE");
    // The value before this edit. Both sides are trimmed, so added spaces do not count as a
    // changed seal.
    const std::string lacreAnterior =
        rtl::Trim(rtl::VarToStr(r.FieldByName("NUMERO_LACRE").OldValue()));

    // 1. A seal needs the freight released.
    if (grava_romaneio && frete && lacre != lacreAnterior && !lacre.empty() &&
        texto("USUARIO_LIBERACAO_FATURAMENTO").empty()) {
        // Reached only for a new or different seal; clearing the seal, or saving it unchanged,
        // passes.
        Aviso(
            "Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do "
            "lacre!");
        Recusa();
    }
    // 2. The transport operation type of the MultiCTe integration.
    if (detalhe != nullptr && grava_romaneio && Q_Parametros.Active()) {
        // Either setting turns the integration on: the flag at 1 or the layout "A".
        const bool multiCte =
            Numero(Q_Parametros.FieldByName("ATIVAR_INTEGRACAO_MULTI_CTE").Value()) == 1 ||
            Q_Parametros.FieldByName("LAYOUT_INTEGRACAO").AsString() == "A";
        if (!multiCte) {
            // Without the integration a leftover type is cleared instead of refused. With it, a
            // type of zero or below stops the post.
            if (!r.FieldByName("ID_TIPO_OPERACAO_TRANSP").IsNull())
                r.FieldByName("ID_TIPO_OPERACAO_TRANSP").Clear();
        } else if (Numero(r.FieldByName("ID_TIPO_OPERACAO_TRANSP").Value()) <= 0) {
            Informacao(
                "Operação não permitida! É obrigatório informar o Tipo Operação. Por favor "
                "verifique.");
            Recusa();
        }
    }
    // 3. A tick in the grid passes.
    if (Numero(r.FieldByName("SELECAO_EDOC").Value()) != Numero(selecaoAntesEdicao))
        return;

    // Modalities 2 and 9 skip the carrier, weighing, CT-e and active-entity checks; any other
    // code, such as 1, goes through them.
    const double modalidade = Numero(r.FieldByName("CODIGO_MODALIDADE_FRETE").Value());
    const bool modalidadeTransportadora = modalidade != 2 && modalidade != 9;
    const rtl::Variant romaneio = r.FieldByName("SEQUENCIAL_ROMANEIO").Value();

    // 4. While the load detail is there.
    if (detalhe != nullptr) {
        // The seal, carrier, hook and weighing checks wait for grava_romaneio. The sector and CT-e
        // steps after this block run whenever the detail exists.
        if (grava_romaneio) {
            // A seal given for the first time: every order expedited.
            if (lacreAnterior.empty() && !lacre.empty() &&
                Numero(Valor({"SELECT /*PRG # 4405*/ COUNT(1) QTD_PEDIDOS FROM VELTA_VEN.PEDIDO P",
                              " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND "
                              "P.EXPEDIDO = 0"},
                             {{"SEQUENCIAL_ROMANEIO", romaneio}})) > 0) {
                // A single order with EXPEDIDO = 0 is enough to get here. Replacing a seal that
                // was already stored does not, because the previous one must be empty.
                MessageBox(
                    "Não é permitido gravar o número do lacre no romaneio, pois existem pedidos "
                    "que não foram encerrados na Expedição. Por favor, verifique!",
                    ".:: Advertência ::.", MB_ICONWARNING);
                FocaNoDetalhe(true);
                Recusa();
            }
            if (modalidadeTransportadora &&
                Vazio(r.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value())) {
                Erro("É necessário selecionar a Transportadora !");
                Recusa();
            }
            // Hooks only for bone-in meat, never more than its pieces.
            const double ganchos = Numero(r.FieldByName("QUANTIDADE_GANCHO").Value());
            // Zero hooks skip the query altogether, so a load without bone-in meat saves normally.
            if (ganchos != 0) {
                // Both halves of the query below use these joins, which keeps them on the same
                // orders, items and classification.
                const std::string osso =
                    "  FROM VELTA_VEN.PEDIDO P\n"
                    "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = "
                    "P.SEQUENCIAL_PEDIDO\n"
                    "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO\n"
                    "  JOIN VELTA_VEN.CLASSIFICACAO_PRODUTO CL\n"
                    "    ON CL.ID_CLASSIFICACAO_PRODUTO = PR.ID_CLASSIFICACAO_PRODUTO\n";
                // Items without lots contribute their expedited quantity, and items with lots
                // contribute their number of lot rows. An aggregate without GROUP BY returns a row
                // even when nothing matches, so the outer QUANTIDADE > 0 removes it; only then
                // does a load without such meat give Null.
                const rtl::Variant carne = Valor(
                    {"SELECT /*PRG # 4405*/ QUANTIDADE FROM (",
                     "SELECT SUM(IP.QUANTIDADE_EXPEDIDO) QUANTIDADE", osso,
                     " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                     "   AND P.EXPEDIDO = 1 AND IP.EXPEDIDO = 1 AND CL.TIPO_CLASSIFICACAO = 'CCO'",
                     "   AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_PEDIDO_LOTE L",
                     "                    WHERE L.SEQUENCIAL_ITEM_PEDIDO = "
                     "IP.SEQUENCIAL_ITEM_PEDIDO)",
                     ") A WHERE QUANTIDADE > 0", "UNION ALL", "SELECT QUANTIDADE FROM (",
                     "SELECT COUNT(1) QUANTIDADE", osso,
                     "  JOIN VELTA_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = "
                     "IP.SEQUENCIAL_ITEM_PEDIDO",
                     " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                     "   AND P.EXPEDIDO = 1 AND IP.EXPEDIDO = 1 AND CL.TIPO_CLASSIFICACAO = 'CCO'",
                     ") B WHERE QUANTIDADE > 0"},
                    {{"SEQUENCIAL_ROMANEIO", romaneio}});
                if (carne.IsNull()) {
                    Erro(
                        "Operação não permitida! Foi informado a quantidade de ganchos, mas o "
                        "romaneio não possui carregamento de carne com osso!");
                    Recusa();
                }
                // The sign is ignored: against 12 pieces, 12 hooks pass, while 13 and -13 are
                // refused.
                if (std::abs(ganchos) > Numero(carne)) {
                    Erro(
                        "Operação não permitida! Quantidade de ganchos maior que o carregamento "
                        "de carne c/ osso (" +
                        rtl::FloatToStr(Numero(carne)) + ")!");
                    Recusa();
                }
            }
            // Asked for only when the company's parameters are open and require it. A closed
            // Q_Parametros skips the rule.
            if (modalidadeTransportadora && Q_Parametros.Active() &&
                Numero(Q_Parametros.FieldByName("SOLICITA_PLACA_EXPEDICAO").Value()) == 1 &&
                r.FieldByName("ID_PESAGEM").IsNull()) {
                MessageBox("É necessário informar uma pesagem para este romaneio.", "Faturamento",
                           MB_ICONERROR);
                Recusa();
            }
        }
        // The delivery sector's id goes with its code.
        if (modalidadeTransportadora && !Vazio(r.FieldByName("CODIGO_SETOR_ENTREGA").Value()))
            r.FieldByName("ID_SETOR_ENTREGA")
                .SetValue(RetornaValorCampo("velta_ven.setor_entrega", "id_setor_entrega",
                                            "codigo_setor_entrega", "",
                                            r.FieldByName("CODIGO_SETOR_ENTREGA").Value()));
        else if (!r.FieldByName("ID_SETOR_ENTREGA").IsNull())
            r.FieldByName("ID_SETOR_ENTREGA").Clear();
        // A carrier that issues freight documents needs its CT-e order.
        const rtl::Variant transportadora = r.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value();
        // The order of the conditions matters: transportadoraTerceiro has to run before
        // transp_conhecimento_tr is read, or the flag would belong to an earlier carrier. A
        // carrier sharing its cgc with one of the companies passes without a CT-e order, even with
        // the flag at 1.
        if (detalhe->Showing() && modalidadeTransportadora && !Vazio(transportadora) &&
            transportadoraTerceiro(Numero(transportadora)) && transp_conhecimento_tr == 1 &&
            r.FieldByName("ID_CTE_PEDIDO").IsNull()) {
            Informacao(
                "Atenção! A Transportadora informada está parametrizada para gerar "
                "Conhecimento de Transporte.\nÉ necessário informar o Pedido CT-e. ");
            FocaNoDetalhe(false);
            Recusa();
        }
        if (modalidadeTransportadora && !r.FieldByName("ID_CTE_PEDIDO").IsNull()) {
            // An order that is present is checked against the carrier now in the row, so changing
            // the carrier alone can cause a refusal. An empty result means accepted; otherwise the
            // result brings the text and the kind of message.
            if (const auto recusa = pedido_cte::ConferePedidoCTe(
                    r.FieldByName("ID_CTE_PEDIDO").Value(), transportadora)) {
                if (recusa->informacao)
                    Informacao(recusa->texto);
                else
                    Aviso(recusa->texto);
                FocaNoDetalhe(false);
                Recusa();
            }
        }
    }

    // 5. The return note of an export warehouse.
    if (r.FindField("LOCAL_EXPEDICAO") != nullptr &&
        r.FieldByName("LOCAL_EXPEDICAO").AsString() == "A" &&
        !r.FieldByName("SEQUENCIAL_NOTA_ENTRADA").IsNull()) {
        // The note's supplier must be the same entity as the load's export warehouse, and no other
        // load may hold the note. The load itself is left out by the <> test, so saving it again
        // passes. The warehouse is read from the stored load, not from the row being edited.
        const rtl::Variant valida = Valor(
            {"SELECT /*PRG # 4405*/ 1 FROM VELTA_MAT.NOTA_ENTRADA NE",
             "  JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR",
             "  JOIN VELTA_VEN.ARMAZEM_EXPORTACAO A ON A.ID_ENTIDADE = F.ID_ENTIDADE",
             "  JOIN VELTA_VEN.ROMANEIO R ON R.ID_ARMAZEM_EXPORTACAO = A.ID_ARMAZEM_EXPORTACAO",
             " WHERE NE.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
             "   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
             "   AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.ROMANEIO X",
             "                    WHERE X.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA",
             "                      AND X.SEQUENCIAL_ROMANEIO <> :SEQUENCIAL_ROMANEIO)"},
            {{"SEQUENCIAL_NOTA_ENTRADA", r.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()},
             {"SEQUENCIAL_ROMANEIO", romaneio}});
        if (valida.IsNull()) {
            Erro(
                "Nota Fiscal de Retorno não pertence ao Administrador do Armazém ou está vinculada "
                "a outro Romaneio! ");
            Recusa();
        }
    }
    // 6. A changed freight needs its reason.
    if (GravandoFreteRomaneio &&
        rtl::Utf8Length(rtl::Trim(r.FieldByName("JUSTIFICATIVA_ALTERACAO_FRETE").AsString())) <
            15) {
        // The length is taken after trimming and in characters, not bytes: padding with spaces
        // does not help, and "ç" counts once although it takes two bytes in UTF-8.
        Aviso("É Necessário informar uma Justificativa maior que 15 caracteres");
        Recusa();
    }
    // 7. Active carrier, driver and deliverers.
    if (modalidadeTransportadora) {
        // One entry per role: the code column, the name column, which table leads to the entity,
        // and the message. A further role needs just another entry in the list below.
        struct Entidade {
            const char* codigo;
            const char* nome;
            bool transportadora;
            const char* mensagem;
        };
        for (const Entidade& e :
             {Entidade{"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL", true,
                       "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o "
                       "Cadastro de Entidades! "},
              Entidade{"CODIGO_MOTORISTA", "MOTORISTA_NOME", false,
                       "Atenção! Esse Mototrista encontra-se inativada no Sistema. Verificar o "
                       "Cadastro de Entidades! "},
              Entidade{"CODIGO_ENTREGADOR", "ENTREGADOR_NOME", false,
                       "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o "
                       "Cadastro de Entidades! "},
              Entidade{"CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2", false,
                       "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o "
                       "Cadastro de Entidades! "}}) {
            // A role without a positive code, or with a blank name, counts as not filled in and is
            // skipped, so a load without a second deliverer passes.
            if (Numero(r.FieldByName(e.codigo).Value()) <= 0 || texto(e.nome).empty())
                continue;
            // Carriers and employees live in different tables, but both lead to an id_entidade,
            // and the active check works on that id.
            const rtl::Variant entidade =
                e.transportadora
                    ? RetornaValorCampo("VELTA_VEN.transportadora", "id_entidade",
                                        "sequencial_transportadora", "",
                                        r.FieldByName(e.codigo).Value())
                    : RetornaValorCampo("VELTA_RH.FUNCIONARIO", "ID_ENTIDADE", "CODIGO_FUNCIONARIO",
                                        "", r.FieldByName(e.codigo).Value());
            // Only 0 refuses. The list order decides which message appears when several are
            // inactive: the carrier comes first.
            if (EntidadeAtiva(Numero(entidade)) == 0) {
                Erro(e.mensagem);
                Recusa();
            }
        }
    }
    // 8. The vehicle, whatever the modality.
    if (!Vazio(r.FieldByName("CODIGO_VEICULO").Value())) {
        auto v = Abre({"SELECT substr(velta_fro.descricao_equipamento(:codigo),1,30) Descricao , "
                       "e.capacidade_carga, e.ativo_inativo FROM VELTA_FRO.EQUIPAMENTO E WHERE "
                       "CODIGO_EQUIPAMENTO = :CODIGO"},
                      {{"CODIGO", r.FieldByName("CODIGO_VEICULO").Value()}});
        // An unknown vehicle is told apart from an inactive one, so the user knows whether to
        // correct the code or the vehicle's record.
        if (v->IsEmpty()) {
            Aviso("Atenção! Veículo não localizado. Verifique!");
            Recusa();
        }
        // Any state other than "A" refuses, not just an explicit inactive mark.
        if (v->FieldByName("ATIVO_INATIVO").AsString() != "A") {
            Aviso("Atenção! Veículo encontra-se Inativo no sistema. Verifique!");
            Recusa();
        }
    }
    // 9. Pallets per order under the pallet control.
    if (r.FindField("ATIVAR_CONTROLE_PALLET") != nullptr &&
        Numero(r.FieldByName("ATIVAR_CONTROLE_PALLET").Value()) == 1) {
        // One row per order. The lot join repeats an item for its lots, hence COUNT(DISTINCT): one
        // CSO item with three lots on two pallets gives three joined rows, but PALLETS 2 and
        // ITENS_CSO 1. A CASE without ELSE yields null, which is not counted, and the left joins
        // keep orders that have no lots.
        auto p =
            Abre({"SELECT /*PRG # 4405*/ P.SEQUENCIAL_PEDIDO, NVL(P.QUANTIDADE_PALLET, 0) "
                  "QUANTIDADE_PALLET,",
                  "       COUNT(DISTINCT CASE WHEN CL.TIPO_CLASSIFICACAO = 'CSO' THEN "
                  "LE.ID_PALLET_EXPEDICAO "
                  "END) PALLETS,",
                  "       COUNT(DISTINCT CASE WHEN CL.TIPO_CLASSIFICACAO = 'CSO' THEN "
                  "IP.SEQUENCIAL_ITEM_PEDIDO "
                  "END) ITENS_CSO,",
                  "       COUNT(DISTINCT CASE WHEN CL.TIPO_CLASSIFICACAO IN ('CSO', 'CCO')",
                  "                           THEN IP.SEQUENCIAL_ITEM_PEDIDO END) ITENS",
                  "  FROM VELTA_VEN.PEDIDO P",
                  "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
                  "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
                  "  LEFT JOIN VELTA_VEN.CLASSIFICACAO_PRODUTO CL",
                  "         ON CL.ID_CLASSIFICACAO_PRODUTO = PR.ID_CLASSIFICACAO_PRODUTO",
                  "  LEFT JOIN VELTA_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = "
                  "IP.SEQUENCIAL_ITEM_PEDIDO",
                  "  LEFT JOIN VELTA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA",
                  " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                  " GROUP BY P.SEQUENCIAL_PEDIDO, NVL(P.QUANTIDADE_PALLET, 0)"},
                 {{"SEQUENCIAL_ROMANEIO", romaneio}});
        // One order without its quantity refuses the whole load.
        for (p->First(); !p->Eof(); p->Next()) {
            // Tests that a quantity was given, not that it matches: with PALLETS 2 and ITENS_CSO
            // 1, a quantity of 0 is refused and 1 passes. An order without CSO pallets is not
            // asked for one.
            if (Numero(p->FieldByName("PALLETS").Value()) > 0 &&
                Numero(p->FieldByName("ITENS_CSO").Value()) > 0 &&
                Numero(p->FieldByName("QUANTIDADE_PALLET").Value()) == 0) {
                Informacao(
                    "Atenção! Informe a quantidade de pallets por pedido em Controle de "
                    "Pallets!");
                Recusa();
            }
        }
    }
}
