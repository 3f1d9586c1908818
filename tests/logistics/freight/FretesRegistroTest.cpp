// The freight-bill record and list: numbering, the stored CFOP, the checks
// before a bill is stored, the list's filters and the actions over the
// selected bills, each all or nothing.

#include <gtest/gtest.h>

#include "FretesFixture.h"
#include "logistics/freight/FreteCtrc.h"
#include "support/db/WriteRefusals.h"

using namespace velta;
using namespace velta::test;

namespace {

// Exercises the numbering and verification functions directly and the list form through its
// buttons. Form tests seed the bills before opening the list, select rows, queue the expected
// questions and then click; the outcome is read with EstadoFrete, Conta or Scalar. For cancelling
// and for both kinds of release the pattern is a first attempt that one bill blocks, which must
// leave the other untouched, and a later one that succeeds once the obstacle is gone.
class FretesRegistroTest : public FretesTest {};

TEST_F(FretesRegistroTest, NumeracaoPorEmpresaOuCompartilhada) {
    Empresa(2, "Galvorim Filial", "FRIG");
    Frete(1, 7, "P");
    // Company 2 holds the highest number, 12, and company 1 stops at 7. The expected values follow
    // from that: shared numbering gives 12 + 1 = 13, company 1 alone gives 7 + 1 = 8.
    Frete(2, 12, "P", {}, 2);
    struct Caso {
        const char* parametros;
        int empresa;
        double numero;
    };
    for (const Caso& c : {
             // Companies at 0 share one numbering.
             Caso{"CONTROLA_CTRC_EMPRESA = 0, IDENTIFICACAO_AMBIENTE_CTE = 2", 1, 13},
             // A company at 1 numbers alone.
             Caso{"CONTROLA_CTRC_EMPRESA = 1, IDENTIFICACAO_AMBIENTE_CTE = 2", 1, 8},
             // No numbering row (neither homologation nor CT-e production): 1.
             Caso{"CONTROLA_CTRC_EMPRESA = 0, IDENTIFICACAO_AMBIENTE_CTE = 1, UTILIZA_CTE = 0", 1,
                  1},
             // CT-e production: the CT-e number of the company.
             Caso{"CONTROLA_CTRC_EMPRESA = 0, IDENTIFICACAO_AMBIENTE_CTE = 1, UTILIZA_CTE = 1", 1,
                  8},
         }) {
        // The row is not reset between cases, so a parameter that a case leaves out keeps its
        // earlier value; the first two cases do not set UTILIZA_CTE.
        Exec(std::string("UPDATE VELTA_VEN.PARAMETROS SET ") + c.parametros +
             " WHERE CODIGO_EMPRESA = 1");
        // Read again for each case, since ProximoNumeroCtrc works on parameters read beforehand
        // and the UPDATE has just changed the row.
        const auto p = logistics::LeParametrosFrete(c.empresa);
        EXPECT_EQ(logistics::ProximoNumeroCtrc(p, c.empresa), c.numero) << c.parametros;
    }
    // A company without freight supplier has no parameters row: number 1 when
    // alone... and the shared numbering otherwise.
    const auto semParametros = logistics::LeParametrosFrete(2);
    // Company 2 exists and has a bill, yet the read reports no row through existe; ModoCte must
    // then answer false rather than fail.
    EXPECT_FALSE(semParametros.existe);
    EXPECT_FALSE(semParametros.ModoCte());
}

TEST_F(FretesRegistroTest, CfopComDecimalGravadoInteiroEListadoComDecimal) {
    Frete(1, 7, "P", "CODIGO_NATUREZA_OPERACAO = 5353.1");
    TF_Fretes_CTRC& l = AbreLista();
    ASSERT_EQ(l.Q_Fretes.RecordCount(), 1);
    EXPECT_EQ(l.Q_Fretes.FieldByName("CODIGO_NATUREZA_OPERACAO").AsString(), "5353.1");
    l.Q_Fretes.Edit();
    // The same 5353.1 that the list shows is put back, so the 5353 found in the table afterwards
    // is the work of the store, not of a different input.
    l.Q_Fretes.FieldByName("CODIGO_NATUREZA_OPERACAO").SetAsString("5353.1");
    l.Q_Fretes.Post();
    l.Q_Fretes.ApplyUpdates();
    l.Q_Fretes.CommitUpdates();
    EXPECT_EQ(Scalar("SELECT CODIGO_NATUREZA_OPERACAO FROM VELTA_PEC.FRETE_CTRC").AsFloat(), 5353);
    // The test sets neither column: storing the row fills in the change mark and the user.
    EXPECT_EQ(
        Scalar("SELECT ALTERADO || ' ' || USUARIO_ALTERACAO FROM VELTA_PEC.FRETE_CTRC").AsString(),
        "1 TESTE");
}

TEST_F(FretesRegistroTest, VerificacoesAntesDeGravarEmOrdem) {
    Frete(1, 7, "P");
    // Plate XYZ1234 and driver 77 differ from the bill's, which raises the trip question in the
    // ID_VIAGEM_TRANSPORTADORA case.
    Exec(
        "INSERT INTO VELTA_VEN.VIAGEM_TRANSPORTADORA (ID_VIAGEM_TRANSPORTADORA, PLACA, "
        "CODIGO_MOTORISTA) VALUES (9, 'XYZ1234', 77)");
    // Comes into play when a case sets CATEGORIA_FRETE_SAIDA to 8; with REGISTRO_70 = 1 the
    // missing series then raises the Sintegra question.
    Exec(
        "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, "
        "REGISTRO_70) VALUES (8, 'FRETES', 'U', 1)");
    TF_Fretes_CTRC& l = AbreLista();
    using P = logistics::TPaginaFrete;
    struct Caso {
        const char* parametros;  // company parameters for the case
        const char* alteracao;   // "FIELD=value" set on the row (empty value: Null)
        const char* esperado;    // the refusal or question
        // Compared for refusals only; the question callback receives no page, so the value given
        // for a question has no effect.
        P pagina;
        bool pergunta;
        // Needed when the changed field is itself valid but makes another one required: tax
        // situation 020 calls for ALIQUOTA_REDUCAO.
        const char* foco = nullptr;  // the field focused, when not the one changed
    };
    const Caso casos[] = {
        {"", "NUMERO_CTRC=", "É necessário Informar o número CTRC!", P::CTRC, false},
        {"UTILIZA_CTE = 1", "ID_CIDADE_COLETA=", "É necessário Informar o Local de Coleta!",
         P::DadosAdicionais, false},
        {"UTILIZA_CTE = 1", "TOTAL_FATURA=", "É necessário Informar o Valor da Fatura!",
         P::NotaTransportada, false},
        {"UTILIZA_CTE = 1", "SITUACAO_TRIBUTACAO_ICMS=020",
         "É necessário informar o campo Alíquota de Redução!", P::CTRC, false, "ALIQUOTA_REDUCAO"},
        {"UTILIZA_CTE = 1", "CODIGO_VEICULO=", "É necessário Informar o campo Código Veículo!",
         P::CTRC, false},
        {"", "ID_ENTIDADE_REMETENTE=0", "O campo Entidade do Remetente não foi informado!", P::CTRC,
         false},
        {"", "ID_NATUREZA_CARGA=", "O campo Natureza Carga não foi informado!", P::NotaTransportada,
         false},
        {"", "ID_CIDADE_ENTREGA=0", "O campo Local de Entrega não foi informado!",
         P::DadosAdicionais, false},
        {"", "CODIGO_NATUREZA_OPERACAO=1353", "Natureza de Operação inexistente !", P::CTRC, false},
        {"", "ID_VIAGEM_TRANSPORTADORA=9",
         "Esta viagem não possui a mesma placa e motorista informados no CTRC. Deseja Continuar? ",
         P::CTRC, true},
        {"CATEGORIA_FRETE_SAIDA = 8", "SERIE_NF_TRANSPORTADA=",
         "A Categoria de pedido dos parâmetros de venda referente a saídas de fretes está "
         "parametrizada para gerar o arquivo 70 do Sintegra,e está faltando informar alguns "
         "campos referente a nota fiscal transportada, essas informações são necessárias para "
         "geração do Sintegra. Deseja Continuar? ",
         P::CTRC, true},
    };
    for (const Caso& c : casos) {
        // Puts back the two parameters that cases change, so that UTILIZA_CTE = 1 from one case
        // does not bring its extra checks into the next.
        Exec(
            "UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_CTE = 0, CATEGORIA_FRETE_SAIDA = NULL WHERE "
            "CODIGO_EMPRESA = 1");
        if (*c.parametros)
            Exec(std::string("UPDATE VELTA_VEN.PARAMETROS SET ") + c.parametros +
                 " WHERE CODIGO_EMPRESA = 1");
        // The form keeps the parameters it read, and the verification gets them from
        // l.Parametros(); without this reload it would judge by the previous case's values.
        l.AbreParametros();
        l.Q_Fretes.Edit();
        // The CT-e cases start from a bill that has every CT-e field.
        l.Q_Fretes.FieldByName("SITUACAO_TRIBUTACAO_ICMS").SetAsString("000");
        // Comes before the case's own change, so the cases on CODIGO_VEICULO and
        // SITUACAO_TRIBUTACAO_ICMS can overwrite this starting point.
        l.Q_Fretes.FieldByName("CODIGO_VEICULO").SetAsFloat(1);
        const std::string alteracao = c.alteracao;
        const auto igual = alteracao.find('=');
        const std::string campo = alteracao.substr(0, igual);
        const std::string valor = alteracao.substr(igual + 1);
        // An empty right side means Null and "0" a real zero; the cases with
        // ID_ENTIDADE_REMETENTE=0 and ID_CIDADE_ENTREGA=0 show that zero counts as not informed
        // too.
        if (valor.empty())
            l.Q_Fretes.FieldByName(campo).Clear();
        else
            l.Q_Fretes.FieldByName(campo).SetAsString(valor);
        std::string mensagem, campoFocado;
        P pagina = P::CTRC;
        logistics::TDialogoVerificacao dialogo;
        dialogo.recusa = [&](const std::string& m, P p, const std::string& f, bool) {
            mensagem = m;
            pagina = p;
            campoFocado = f;
        };
        // Returning false plays the user who declines to continue, which must stop the store just
        // as a refusal does.
        dialogo.confirma = [&](const std::string& m) {
            mensagem = m;
            return false;
        };
        EXPECT_FALSE(logistics::VerificaGravacaoFrete(l.Q_Fretes, l.Parametros(), 1, dialogo))
            << c.alteracao;
        EXPECT_EQ(mensagem, c.esperado) << c.alteracao;
        if (!c.pergunta) {
            EXPECT_EQ(pagina, c.pagina) << c.alteracao;
            EXPECT_EQ(campoFocado, c.foco != nullptr ? c.foco : campo) << c.alteracao;
        }
        l.Q_Fretes.Cancel();
    }
    // The return date takes the emission date before any check.
    l.Q_Fretes.Edit();
    l.Q_Fretes.FieldByName("DATA_RETORNO").Clear();
    l.Q_Fretes.FieldByName("NUMERO_CTRC").Clear();
    ui->ExpectMessage("É necessário Informar o número CTRC!");
    // Here the check runs from the dataset's own Post and speaks through the form's message; the
    // EAbort is what stops the store.
    EXPECT_THROW(l.Q_Fretes.Post(), rtl::EAbort);
    EXPECT_EQ(l.Q_Fretes.FieldByName("DATA_RETORNO").AsDateTime(),
              l.Q_Fretes.FieldByName("DATA_EMISSAO").AsDateTime());
    // A refused store keeps the typed values in edit.
    EXPECT_EQ(l.Q_Fretes.State(), db::DatasetState::Edit);
    l.Q_Fretes.Cancel();
}

TEST_F(FretesRegistroTest, ListaDoRomaneioNasTresSituacoes) {
    NotaGerada(4001, 3001, 1);
    Frete(1, 7, "P", "SEQUENCIAL_NOTA_SAIDA = 4001");
    Frete(2, 8, "I", "SEQUENCIAL_NOTA_SAIDA = 4001");
    Frete(3, 9, "C", "SEQUENCIAL_NOTA_SAIDA = 4001");
    Frete(4, 10, "P");
    lista = ui::Create<TF_Fretes_CTRC>(nullptr);
    // Prepared between Create and Show, which is why the list is not opened with AbreLista.
    lista->PreparaFretesRomaneio(1, rtl::Date(), rtl::Date(), 300);
    lista->Show();
    EXPECT_EQ(lista->Q_Fretes.RecordCount(), 3);
    // The filter stays when a box changes.
    Click(lista->cbCancelados);
    // Bill 3, cancelled, drops out. Had the filter been lost, bill 4, which has no invoice, would
    // be listed and the count would still be 3.
    EXPECT_EQ(lista->Q_Fretes.RecordCount(), 2);
    ASSERT_TRUE(lista->PosicionaFrete(1));
    EXPECT_EQ(lista->CorLinha(false), ui::clBlue);
    EXPECT_EQ(lista->CorLinha(true), ui::clWhite);
    EXPECT_TRUE(lista->B_Print.Enabled());
    EXPECT_FALSE(lista->B_Cancelar.Enabled());
    ASSERT_TRUE(lista->PosicionaFrete(2));
    EXPECT_EQ(lista->CorLinha(false), ui::clBlack);
    EXPECT_TRUE(lista->B_Cancelar.Enabled());
    EXPECT_TRUE(lista->B_Manifesto.Enabled());
    EXPECT_FALSE(lista->B_LiberaEmissao.Visible());
}

TEST_F(FretesRegistroTest, CancelaELiberaTodosOuNenhum) {
    Frete(1, 7, "I");
    Frete(2, 8, "I");
    TF_Fretes_CTRC& l = AbreLista();
    // Cancel asks first, then refuses without selection; release refuses first.
    l.DBGrid1.ClearSelection();
    ui->ExpectMessage("Deseja Realmente Cancelar o CTRC ???").Answer(ui::mrYes);
    ui->ExpectMessage("ATENÇÃO: É necessário selecionar o(s) frete(s) !");
    Click(l.B_Cancelar);
    ui->ExpectMessage("ATENÇÃO: É necessário selecionar o(s) frete(s) !");
    Click(l.B_Liberar);

    // The second bill's cancellation fails: the first stays printed too.
    velta::testing::WriteRefusal recusa{"TR_RECUSA", "VELTA_PEC.FRETE_CTRC", "UPDATE OF SITUACAO",
                                        "NEW.ID_FRETE_CTRC = 2", "ORA-20001: recusado"};
    recusa.after = true;
    velta::testing::RefuseWrites(Db(), recusa);
    SelecionaFretes({1, 2});
    ui->ExpectMessage("Deseja Realmente Cancelar o CTRC ???").Answer(ui::mrYes);
    ui->ExpectMessageContaining("recusado");
    Click(l.B_Cancelar);
    EXPECT_EQ(EstadoFrete(1), "I 0 D");
    EXPECT_EQ(EstadoFrete(2), "I 0 D");
    velta::testing::AllowWrites(Db(), recusa);
    SelecionaFretes({1, 2});
    ui->ExpectMessage("Deseja Realmente Cancelar o CTRC ???").Answer(ui::mrYes);
    Click(l.B_Cancelar);
    EXPECT_EQ(EstadoFrete(1), "C 0 D");
    EXPECT_EQ(EstadoFrete(2), "C 0 D");
    SelecionaFretes({1});
    ui->ExpectMessage("Deseja Voltar o Frete para a Situação Pendente ???").Answer(ui::mrYes);
    Click(l.B_Liberar);
    EXPECT_EQ(EstadoFrete(1), "P 0 D");
    EXPECT_EQ(Scalar("SELECT ALTERADO FROM VELTA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = 1").AsFloat(),
              1);
}

TEST_F(FretesRegistroTest, LiberacaoParaAlteracaoRecusaSeAlgumAutorizado) {
    Exec("UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_CTE = 1 WHERE CODIGO_EMPRESA = 1");
    Frete(1, 7, "I", "LIBERADO = 1");
    Frete(2, 8, "I", "LIBERADO = 1, SITUACAO_CTE = 'A'");
    TF_Fretes_CTRC& l = AbreLista();
    ASSERT_TRUE(l.B_LiberaEmissao.Visible());
    SelecionaFretes({1, 2});
    // The same button works both ways: for bills with LIBERADO = 1 it gives them back for
    // alteration, for pending ones it releases them for emission, as the next test does.
    EXPECT_EQ(l.B_LiberaEmissao.Caption(), "Libera&r p/ Alteração");
    ui->ExpectMessage("Deseja Liberar o Frete para alteração ???").Answer(ui::mrYes);
    ui->ExpectMessage("Não é possível Alterar o CTRC, pois o CTRC já está autorizado!");
    Click(l.B_LiberaEmissao);
    // Bill 1 could be released by itself, as the second attempt shows; it stays because authorised
    // bill 2 is in the same selection.
    EXPECT_EQ(EstadoFrete(1), "I 1 D");
    EXPECT_EQ(EstadoFrete(2), "I 1 A");
    SelecionaFretes({1});
    ui->ExpectMessage("Deseja Liberar o Frete para alteração ???").Answer(ui::mrYes);
    Click(l.B_LiberaEmissao);
    EXPECT_EQ(EstadoFrete(1), "P 0 D");
}

TEST_F(FretesRegistroTest, LiberacaoParaEmissaoExigeNotasEGeraTodos) {
    Exec("UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_CTE = 1 WHERE CODIGO_EMPRESA = 1");
    Frete(1, 7, "P");
    Frete(2, 8, "P");
    // Only bill 1 gets a carried invoice, so the first attempt is refused on account of bill 2.
    NotaTransportada(1, 1, 4001);
    TF_Fretes_CTRC& l = AbreLista();
    SelecionaFretes({1, 2});
    ui->ExpectMessage(
        "Não é possível liberar o CTRC para emissão, pois não há notas transportadas "
        "cadastradas!");
    Click(l.B_LiberaEmissao);
    EXPECT_EQ(EstadoFrete(1), "P 0 D");
    NotaTransportada(2, 2, 4002);
    SelecionaFretes({1, 2});
    Click(l.B_LiberaEmissao);
    // Every selected bill released; no title data was needed (zero parts).
    EXPECT_EQ(EstadoFrete(1), "P 1 D");
    // Release for emission changes LIBERADO to 1 and leaves SITUACAO at P.
    EXPECT_EQ(EstadoFrete(2), "P 1 D");
    EXPECT_EQ(Conta("VELTA_FIN.TITULO_PAGAR"), 0);
}

TEST_F(FretesRegistroTest, ExcluiSomenteComConfirmacaoEmUmaTransacao) {
    Frete(1, 7, "P");
    Frete(2, 8, "P");
    TF_Fretes_CTRC& l = AbreLista();
    SelecionaFretes({1, 2});
    ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrNo);
    Click(l.B_Exclui);
    EXPECT_EQ(Conta("VELTA_PEC.FRETE_CTRC"), 2);
    SelecionaFretes({1, 2});
    ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrYes);
    Click(l.B_Exclui);
    EXPECT_EQ(Conta("VELTA_PEC.FRETE_CTRC"), 0);
}

}  // namespace
