// The header row of the imported invoice and the rows tied to it: the
// cattle purchase orders it pays and the return occurrence reports it
// settles (with the financial rule of a card-paid return).

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/xml_import/ChaveAcessoGravacao.h"
#include "inbound/xml_import/GravacaoImportacao.h"
#include "inbound/xml_import/LeitorXml.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using framework::SqlLines;
using inbound::NumeroDe;

namespace {

// An amount of the document, exact; empty is 0 when `vazioZero`, otherwise
// a conversion error.
rtl::Currency Moeda(const std::string& texto, bool vazioZero = true) {
    // Blank text is an error only in the VALOR_SERVICO choices of GravaCabecalhoNota that pass
    // false. Everywhere else a blank amount goes on to MoedaXml and is saved as zero.
    if (rtl::Trim(texto).empty() && !vazioZero)
        throw rtl::EConvertError("'" + texto + "' is not a valid floating point value");
    return inbound::MoedaXml(texto);
}

// Text made only of spaces counts as blank; any other text is kept as it came, untrimmed.
rtl::Variant NuloSeVazio(const std::string& texto) {
    return rtl::Trim(texto).empty() ? rtl::Variant::Null() : rtl::Variant(texto);
}

// The city of an IBGE municipality code, null when none.
rtl::Variant Cidade(const std::string& codigo) {
    double numero = 0;
    // A code that is blank, not a number or without a row in CIDADE ends as null in all three
    // cases, so an unknown city leaves the freight origin or destination empty instead of stopping
    // the save.
    if (rtl::Trim(codigo).empty() || !rtl::TryStrToFloat(rtl::Trim(codigo), numero))
        return rtl::Variant::Null();
    db::Params p;
    p.CreateParam("CODIGO").SetAsFloat(numero);
    const auto c = framework::FirstRow(
        "SELECT /*PRG#1753*/ ID_CIDADE FROM VELTA_FIN.CIDADE WHERE CODIGO_MUNICIPIO_IBGE = :CODIGO",
        p);
    return c ? c->Field("ID_CIDADE") : rtl::Variant::Null();
}

}  // namespace

// Binds one parameter for each placeholder of the INSERT at the end, so a new column needs its
// name, its value and its parameter together. B_GravaClick draws `sequencial` beforehand and calls
// this before the steps that write rows pointing to the invoice, all inside one savepoint.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaCabecalhoNota(double sequencial) {
    const bool cte = TipoDocumentoXML == "CTe";
    // The key is checked before the password sequence and the INSERT. It is stripped of "NFe" in
    // the same way as the CHAVE_ACESSO_NFE value bound below, so the text checked and the text
    // stored are the same.
    inbound::ConfereChaveNaGravacao(
        framework::DataBase(), CodigoEmpresa,
        rtl::StringReplace(ChaveAcessoNFe, "NFe", "", rtl::rfReplaceAll));
    db::Params p;
    const auto v = [&p](const char* nome, const rtl::Variant& valor) {
        p.CreateParam(nome).SetValue(valor);
    };
    const auto n = [&p](const char* nome, double numero) {
        p.CreateParam(nome).SetAsFloat(numero);
    };
    // Amounts stay in Currency up to this point and become double only when bound.
    const auto m = [&p](const char* nome, rtl::Currency moeda) {
        p.CreateParam(nome).SetAsFloat(moeda.ToDouble());
    };
    n("SEQUENCIAL_NOTA_ENTRADA", sequencial);
    // Zero stands for "none" in both partner codes and is saved as null. The two are tested
    // separately, so one being absent says nothing of the other.
    v("CODIGO_FORNECEDOR",
      FornecedorNota != 0 ? rtl::Variant(FornecedorNota) : rtl::Variant::Null());
    v("CODIGO_CLIENTE", ClienteNota != 0 ? rtl::Variant(ClienteNota) : rtl::Variant::Null());
    n("CODIGO_EMPRESA", CodigoEmpresa);
    v("NOTA_ENTRADA", rtl::Variant(NumeroNota));
    v("SERIE", rtl::Variant(Serie));
    // Model numbers and names fold into three values: "55" gives "NFe", "57" gives "CTe", and
    // whatever else comes, blank included, gives "NF".
    v("ESPECIE", rtl::Variant(Especie == "55" || Especie == "NFe"   ? std::string("NFe")
                              : Especie == "57" || Especie == "CTe" ? std::string("CTe")
                                                                    : std::string("NF")));
    // The issue and book dates are cut to the day, while DATA_ENTRADA takes the value of its edit
    // as it stands. DATA_LIVRO comes from that same edit, so both follow the entry date and not
    // the issue date.
    p.CreateParam("DATA_EMISSAO").SetAsDateTime(rtl::DateOf(edt_DataEmi.Date()));
    p.CreateParam("DATA_ENTRADA").SetAsDateTime(edt_Data.Date());
    p.CreateParam("DATA_LIVRO").SetAsDateTime(rtl::DateOf(edt_Data.Date()));
    m("DESPESAS_ACESSORIAS", Moeda(DespesasAcessorias));
    m("VALOR_TOTAL", Moeda(ValorTotal));
    m("DESCONTOS", Moeda(Descontos));
    // The previous-version form chooses the two totals by the document kind.
    if (versaoAnterior_) {
        // Here only the kind of document counts and vCategoriaServico is not consulted. A CT-e
        // puts valorServico in VALOR_SERVICO, and a blank one is an error; other documents put
        // TotalProdutos in TOTAL_PRODUTOS, where blank gives 0.
        m("TOTAL_PRODUTOS", cte ? rtl::Currency() : Moeda(TotalProdutos));
        m("VALOR_SERVICO", cte ? Moeda(valorServico, false) : rtl::Currency());
    } else if (vCategoriaServico != 0) {
        // A service category moves the whole amount to VALOR_SERVICO. An NF-e with TotalProdutos
        // of 150.00 is saved with TOTAL_PRODUTOS 0 and VALOR_SERVICO 150.00. A blank amount is
        // refused here, since it would leave both totals at zero.
        m("TOTAL_PRODUTOS", rtl::Currency());
        m("VALOR_SERVICO", cte ? Moeda(valorServico, false) : Moeda(TotalProdutos, false));
    } else {
        // Without a service category a CT-e also lands here: its TotalProdutos is used and
        // valorServico is not read.
        m("VALOR_SERVICO", rtl::Currency());
        m("TOTAL_PRODUTOS", Moeda(TotalProdutos));
    }
    n("SENHA", ProximoValorSequencia("VELTA_MAT.SQ_SENHA_NOTA"));
    m("VALOR_IPI", Moeda(ValorIPINota));
    m("FRETE", Moeda(ValorFrete));
    v("SEQUENCIAL_CATEGORIA_ENTRADA", SeqCategoriaEntrada());
    v("USUARIO", rtl::Variant(UsuarioBanco()));
    // Stays empty for a CT-e, for a document that is not loaded and for one without the node. The
    // two paths cover an NFe element wrapped in an outer root and an NFe element that is itself
    // the root.
    std::string modFrete;
    if (!cte && XMLDocument1.Active()) {
        const inbound::TNoXml raiz = XMLDocument1.Documento().Raiz();
        for (const char* caminho : {"NFe/infNFe/transp/modFrete", "infNFe/transp/modFrete"})
            if (raiz.No(caminho).Existe())
                modFrete = raiz.Texto(caminho);
    }
    // Every CT-e and modFrete "0" give "C". The rest give "F", so an NF-e with modFrete "1" and
    // one with no modFrete at all are saved alike.
    v("TIPO_FRETE", rtl::Variant(std::string(cte || modFrete == "0" ? "C" : "F")));
    n("PESO_BRUTO", inbound::NumeroXml(PesoBruto));
    n("PESO_LIQUIDO", inbound::NumeroXml(PesoLiquido));
    v("ESPECIE_VOLUMES", rtl::Variant(EspVol));
    m("SUBSTITUICAO_ICMS", Moeda(SubstituicaoICMS));
    v("UF", rtl::Variant(UF));
    v("PLACA_VEICULO", NuloSeVazio(PlacaTransporte));
    v("UF_PLACA", NuloSeVazio(UFTransportadora));
    v("CHAVE_ACESSO_NFE",
      rtl::Variant(rtl::StringReplace(ChaveAcessoNFe, "NFe", "", rtl::rfReplaceAll)));
    // ID_MODELO_DOCUMENTO_EFD, CODIGO_MODELO_DOCUMENTO, CODIGO_TIPO_LIGACAO and
    // CODIGO_GRUPO_TENSAO are not bound in this method; the INSERT depends on this call for them.
    inbound::ParametrosModeloDocumento(p, Especie, Q_ParametrosMateriais);
    v("ORIGEM_FRETE", Cidade(cMunicipioOrigem));
    v("DESTINO_FRETE", Cidade(cMunicipioDestino));
    v("ID_MODALIDADE_TRANSPORTE", vIdModalidadeTransporte >= 1 && !versaoAnterior_
                                      ? rtl::Variant(vIdModalidadeTransporte)
                                      : rtl::Variant::Null());
    if (contrato_despesa == 1 && !versaoAnterior_) {
        v("ID_CONTRATO", rtl::Variant(rtl::StrToIntDef(rtl::Trim(edtContrato.Text()), 0)));
        p.CreateParam("VENCIMENTO_PARCELA").SetAsDateTime(rtl::DateOf(edtDataVencimento.Date()));
    } else {
        // Both parameters are first written through the float and date setters and then set to
        // null, so the nulls reach the INSERT from parameters already used as a number and a date.
        p.CreateParam("ID_CONTRATO").SetAsFloat(0);
        p.ParamByName("ID_CONTRATO").SetValue(rtl::Variant::Null());
        p.CreateParam("VENCIMENTO_PARCELA").SetAsDateTime(0);
        p.ParamByName("VENCIMENTO_PARCELA").SetValue(rtl::Variant::Null());
    }
    // Columns and values pair by position. The nine zeros after 'N' fill BASE_ICMS to OUTRAS_IPI,
    // and the six after 'A' fill VALOR_TRANSFERIDO to VALOR_IMPOSTO_IMPORTACAO. A column put in
    // the middle must get its value at the same place, or the literals after it shift to their
    // neighbours.
    framework::Execute(
        SqlLines({
            "INSERT /*PRG#1753*/ INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA,",
            "  CODIGO_FORNECEDOR, CODIGO_CLIENTE, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE,",
            "  DATA_EMISSAO, DATA_ENTRADA, DESPESAS_ACESSORIAS, VALOR_TOTAL, DESCONTOS,",
            "  TOTAL_PRODUTOS, VALOR_SERVICO, SENHA, CONFERIDA, BASE_ICMS, ALIQUOTA_ICMS,",
            "  VALOR_ICMS, ISENTOS_ICMS, OUTRAS_ICMS, BASE_IPI, ALIQUOTA_IPI, ISENTOS_IPI,",
            "  OUTRAS_IPI, VALOR_IPI, FRETE, SITUACAO, VALOR_TRANSFERIDO, COMPLEMENTO,",
            "  IMPRESSAO_BASE_ICMS, NECESSITA_AJUSTE_MANUAL, ACERTO_PESSOA_JURIDICA,",
            "  VALOR_IMPOSTO_IMPORTACAO, SEQUENCIAL_CATEGORIA_ENTRADA, USUARIO, TIPO_FRETE,",
            "  PESO_BRUTO, PESO_LIQUIDO, ESPECIE_VOLUMES, DATA_LIVRO, SUBSTITUICAO_ICMS, ORIGEM,",
            "  UF, PLACA_VEICULO, UF_PLACA, CODIGO_INDICE, CHAVE_ACESSO_NFE,",
            "  ID_MODELO_DOCUMENTO_EFD, SEQUENCIAL_CONDICAO_PAGAMENTO, IMPORTADA,",
            "  CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO, ORIGEM_FRETE, DESTINO_FRETE,",
            "  ID_MODALIDADE_TRANSPORTE, ID_CONTRATO, VENCIMENTO_PARCELA, CODIGO_MODELO_DOCUMENTO)",
            "VALUES (:SEQUENCIAL_NOTA_ENTRADA, :CODIGO_FORNECEDOR, :CODIGO_CLIENTE,",
            "  :CODIGO_EMPRESA, :NOTA_ENTRADA, :SERIE, :ESPECIE, :DATA_EMISSAO, :DATA_ENTRADA,",
            "  :DESPESAS_ACESSORIAS, :VALOR_TOTAL, :DESCONTOS, :TOTAL_PRODUTOS, :VALOR_SERVICO,",
            "  :SENHA, 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0, :VALOR_IPI, :FRETE, 'A', 0, 0, 0, 0, 0,",
            "  0, :SEQUENCIAL_CATEGORIA_ENTRADA, :USUARIO, :TIPO_FRETE, :PESO_BRUTO,",
            "  :PESO_LIQUIDO, :ESPECIE_VOLUMES, :DATA_LIVRO, :SUBSTITUICAO_ICMS, 'M', :UF,",
            "  :PLACA_VEICULO, :UF_PLACA, 1, :CHAVE_ACESSO_NFE, :ID_MODELO_DOCUMENTO_EFD, NULL,",
            "  1, :CODIGO_TIPO_LIGACAO, :CODIGO_GRUPO_TENSAO, :ORIGEM_FRETE, :DESTINO_FRETE,",
            "  :ID_MODALIDADE_TRANSPORTE, :ID_CONTRATO, :VENCIMENTO_PARCELA, "
            ":CODIGO_MODELO_DOCUMENTO)",
        }),
        p);
}

// Inserts one link row for each row of RxMemoryOcAnimais, with its key drawn from the sequence
// inside the statement. The flag off, a closed table or an empty one means there is nothing to
// link. The loop leaves the table's cursor at the end.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaOrdensCompraAnimais(double sequencial) {
    if (ordem_compra_animais != 1 || !RxMemoryOcAnimais.Active() || RxMemoryOcAnimais.IsEmpty())
        return;
    try {
        for (RxMemoryOcAnimais.First(); !RxMemoryOcAnimais.Eof(); RxMemoryOcAnimais.Next()) {
            db::Params p;
            p.CreateParam("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(sequencial);
            p.CreateParam("ID_ORDEM_COMPRA_GADO")
                .SetValue(RxMemoryOcAnimais.FieldByName("ID_ORDEM_COMPRA_GADO").Value());
            framework::Execute(
                "INSERT /*PRG#1753*/ INTO VELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO"
                " (ID_NOTA_ENTRADA_ORD_COMP_GADO, SEQUENCIAL_NOTA_ENTRADA, ID_ORDEM_COMPRA_GADO)"
                " VALUES (VELTA_MAT.SQ_NOTA_ENTRADA_ORD_COMP_GADO.NEXTVAL,"
                " :SEQUENCIAL_NOTA_ENTRADA, :ID_ORDEM_COMPRA_GADO)",
                p);
        }
    } catch (const rtl::EAbort&) {
        // An abort goes up as it is, without the purchase-order message around it.
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(
            nNF +
            " - Operação não realizada! Problemas ao adicionar o Ordem de Compra de Animais!" +
            e.what());
    }
}

// Works in two stages: it links each report to the invoice, then settles the financial rule on the
// invoice row itself. That second stage updates NOTA_ENTRADA, so GravaCabecalhoNota must have run
// first.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaBoletinsOcorrencia(double sequencial) {
    if (solicita_boletim_ocorrencia != 1 || !RxMemoryBO.Active() || RxMemoryBO.IsEmpty())
        return;
    // True when no category is loaded or when the category has IMPRIME_NOTA_DEVOLUCAO at 0. When
    // false, the CASE in `liga` keeps the report's NOTA_ENTRADA as it was and only the link
    // changes.
    const bool marcaNota = !q_CategoriaEntrada.Active() || q_CategoriaEntrada.IsEmpty() ||
                           NumeroDe(q_CategoriaEntrada.FieldByName("IMPRIME_NOTA_DEVOLUCAO")) == 0;
    // One statement serves both ways: (report, invoice, 1) links and (report, null, 0) releases.
    // The NVL lets reports with a null OPERACAO through, because in SQL a null compared with 'R'
    // would not be true; those marked 'R' are left alone.
    const auto liga = [&](const rtl::Variant& boletim, const rtl::Variant& nota, int marca) {
        db::Params p;
        p.CreateParam("SEQUENCIAL_NOTA_ENTRADA").SetValue(nota);
        // The releasing call passes a null, which says nothing of its type, so the type is set by
        // hand for both uses.
        p.ParamByName("SEQUENCIAL_NOTA_ENTRADA").dataType = db::FieldType::Float;
        p.CreateParam("ID").SetValue(boletim);
        p.CreateParam("MARCA").SetAsInteger(marca);
        p.CreateParam("MARCA_NOTA").SetAsInteger(marcaNota ? 1 : 0);
        framework::Execute(
            "UPDATE /*PRG#1753*/ VELTA_VEN.BOLETIM_OCORRENCIA_DEV"
            "   SET SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,"
            "       NOTA_ENTRADA = CASE WHEN :MARCA_NOTA = 1 THEN :MARCA ELSE NOTA_ENTRADA END"
            " WHERE ID_BOLETIM_OCORRENCIA_DEV = :ID AND NVL(OPERACAO, ' ') <> 'R'",
            p);
    };
    // Holds the report being linked, so that the handler below knows which one to release.
    rtl::Variant atual = rtl::Variant::Null();
    try {
        for (RxMemoryBO.First(); !RxMemoryBO.Eof(); RxMemoryBO.Next()) {
            atual = RxMemoryBO.FieldByName("ID_BOLETIM_OCORRENCIA_DEV").Value();
            liga(atual, rtl::Variant(sequencial), 1);
        }
        // From here a failure belongs to no single report, and the handler must not release the
        // last one linked.
        atual = rtl::Variant::Null();
        if (GRB_RegraFinanceira.Visible()) {
            // Opened before the card question and locked again only when the answer is yes. With a
            // no, the person's choice stays open and the invoice's rule is not written here.
            cxDB_RegraFinanceira.SetEnabled(true);
            if (pedidoVendaCartao(sequencial)) {
                db::Params p;
                p.CreateParam("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(sequencial);
                framework::Execute(
                    "UPDATE /*PRG#1753*/ VELTA_MAT.NOTA_ENTRADA SET REGRA_FINANCEIRA_DEVOLUCAO = "
                    "'R' WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
                    p);
                // The combo is fixed only after the UPDATE has gone through, so a failed write
                // does not leave it locked.
                cxDB_RegraFinanceira.SetItemIndex(0);
                cxDB_RegraFinanceira.SetEnabled(false);
            }
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Releases only the report in hand. If the second of three fails, the second is released
        // here, and the link of the first is undone when the exception leaves B_GravaClick's
        // savepoint without Keep().
        if (!atual.IsNull())
            liga(atual, rtl::Variant::Null(), 0);
        throw rtl::Exception(nNF + " - Operação não realizada! Problemas ao adicionar o B.O.!" +
                             e.what());
    }
}
