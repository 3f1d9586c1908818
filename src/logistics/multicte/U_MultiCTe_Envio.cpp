// Sending a load: the request of one invoice built from the console's
// queries (recipient, sender, carrier, vehicles, driver, products, cargo
// type, closing flag), AdicionarCarga per authorised invoice and the stores
// it fills.

#include "framework/global/DataBaseAccess.h"
#include "logistics/multicte/CargaIntegracao.h"
#include "logistics/multicte/MultiCteServico.h"
#include "logistics/multicte/RespostaMultiCte.h"
#include "logistics/multicte/U_MultiCTe.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::logistics::multicte;
using velta::framework::SqlLines;

namespace {

std::string Txt(db::Dataset& d, const char* campo) {
    return d.FieldByName(campo).AsString();
}

// A null column counts as zero, so a missing weight or distance enters the request as 0 and does
// not stop it.
rtl::Currency Dec(db::Dataset& d, const char* campo) {
    const db::Field& f = d.FieldByName(campo);
    return f.IsNull() ? rtl::Currency() : rtl::Currency::FromDouble(f.AsFloat());
}

// A whole number as the texts and keys write it: no separators, no decimals.
std::string Inteiro(double numero) {
    // The cast cuts the fraction off, it does not round: 1234.9 gives "1234". Without it,
    // std::to_string would write a double as "1234.000000".
    return std::to_string(static_cast<long long>(numero));
}

// Runs a builder; its failure comes back named after the part.
template <class Gera>
auto Gerando(const char* parte, Gera&& gera) -> decltype(gera()) {
    // The builder's result is returned unchanged. A failure is thrown again with the part's name
    // in front and the first message inside the brackets; an exception not derived from
    // std::exception passes through untouched.
    try {
        return gera();
    } catch (const std::exception& e) {
        throw rtl::Exception(std::string("Erro na geração do ") + parte + ". (\r\n" + e.what() +
                             ")");
    }
}

// The parameters are column names, not values, and all have the same type, so a swapped pair
// compiles without complaint. Their order also differs from that of TEndereco's members, which the
// braces fill by position: bairro, cep, cidade, ibge, ie, logradouro, numero.
TEndereco Endereco(db::Dataset& d, const char* cidade, const char* ibge, const char* bairro,
                   const char* cep, const char* ie, const char* logradouro, const char* numero) {
    return TEndereco{Txt(d, bairro), Txt(d, cep),        Txt(d, cidade), Txt(d, ibge),
                     Txt(d, ie),     Txt(d, logradouro), Txt(d, numero)};
}

}  // namespace

// Reads the invoice under the cursor of Q_NotasFiscais without moving it, so the caller decides
// whose recipient is built.
TPessoa TF_MultiCTe::GeraDestinatario() {
    return Gerando("Destinatário", [&] {
        db::Dataset& d = Q_NotasFiscais;
        TPessoa p;
        p.endereco =
            Endereco(d, "MUNICIPIO_DEST", "CODIGO_MUNICIPIO_DEST", "BAIRRO_DEST", "CEP_DEST",
                     "INSCRICAO_ESTADUAL_DEST", "LOGRADOURO_DEST", "NUMERO_DEST");
        p.cpfCnpj = Txt(d, "CNPJ_CPF_DEST");
        p.codigoAtividade = static_cast<int>(d.FieldByName("CODIGO_ATIVIDADE_DEST").AsInteger());
        p.numeroCartaoCiot = Txt(d, "NUMERO_CARTAO_CIOT_DEST");
        p.rgIe = Txt(d, "INSCRICAO_ESTADUAL_DEST");
        p.razaoSocial = Txt(d, "NOME_DEST");
        // Only the first letter counts. "F" is a natural person; "J" and any other letter give a
        // legal person, and those others are also marked as a foreign customer. So "E", or an
        // empty type, yields Juridica with clienteExterior true.
        const std::string tipo = rtl::Copy(Txt(d, "TIPO_DEST"), 1, 1);
        p.tipoPessoa = tipo == "F" ? TTipoPessoa::Fisica : TTipoPessoa::Juridica;
        p.clienteExterior = tipo != "F" && tipo != "J";
        return p;
    });
}

// Expects Q_Remetente to be open on the company's row already; it is not opened here.
TPessoa TF_MultiCTe::GeraRemetente() {
    return Gerando("Remetente", [&] {
        db::Dataset& d = Q_Remetente;
        TPessoa p;
        p.endereco = Endereco(d, "CIDADE", "CODIGO_MUNICIPIO_IBGE", "BAIRRO", "CEP",
                              "INSCRICAO_ESTADUAL", "ENDERECO", "NUMERO");
        p.atualizarEnderecoPessoa = true;
        p.cpfCnpj = Txt(d, "CNPJ_CPF");
        p.codigoAtividade = static_cast<int>(d.FieldByName("CODIGO_ATIVIDADE").AsInteger());
        p.numeroCartaoCiot = Txt(d, "NUMERO_CARTAO_CIOT");
        p.rgIe = Txt(d, "INSCRICAO_ESTADUAL");
        p.razaoSocial = Txt(d, "RAZAO_SOCIAL");
        p.nomeFantasia = Txt(d, "NOME_FANTASIA");
        // The default is the opposite of the recipient's: anything but "J" becomes Fisica.
        p.tipoPessoa = rtl::Copy(Txt(d, "TIPO_PESSOA"), 1, 1) == "J" ? TTipoPessoa::Juridica
                                                                     : TTipoPessoa::Fisica;
        return p;
    });
}

TEmpresa TF_MultiCTe::GeraTransportadora() {
    return Gerando("Transportadora", [&] {
        db::Dataset& d = Q_Transportadora;
        // The carrier is mandatory: a closed query and an empty result are refused alike. Thrown
        // inside Gerando, the message reaches the user with the part's name around it.
        if (!d.Active() || d.IsEmpty())
            throw rtl::Exception("Transportadora não informada ou não localizada.");
        TEmpresa t;
        t.cnpj = Txt(d, "CNPJ_CPF");
        t.endereco = Endereco(d, "CIDADE", "CODIGO_MUNICIPIO_IBGE", "BAIRRO", "CEP",
                              "INSCRICAO_ESTADUAL", "ENDERECO", "NUMERO");
        t.liberacaoParaPagamentoAutomatico = d.FieldByName("LIBERACAO_PAGAMENTO").AsInteger() == 1;
        t.nomeFantasia = Txt(d, "NOME_FANTASIA");
        t.rntrc = Txt(d, "RNTRC");
        t.razaoSocial = Txt(d, "RAZAO_SOCIAL");
        return t;
    });
}

// Builds one vehicle from the current row of Q_Veiculo and serves tractor and trailers alike;
// GeraCargaIntegracao decides which of them it is.
TVeiculo TF_MultiCTe::GeraVeiculo() {
    return Gerando("Veiculo", [&] {
        db::Dataset& d = Q_Veiculo;
        TVeiculo v;
        v.tipoVeiculo = static_cast<int>(d.FieldByName("TIPO_VEICULO").AsInteger());
        v.tipoRodado = TipoRodado(Txt(d, "TIPO_RODADO"));
        v.tipoCarroceria = TipoCarroceria(Txt(d, "TIPO_CARROCERIA"));
        // The ownership type comes from the load, not from the vehicle, so the tractor and its
        // trailers share it.
        v.tipoPropriedadeVeiculo =
            static_cast<int>(Q_Romaneio.FieldByName("TIPO_TRANSPORTE").AsInteger());
        v.placa = Txt(d, "PLACA_VEICULO");
        v.renavam = Txt(d, "RENAVAM");
        v.rntrc = Txt(d, "RNTRC");
        v.capacidadeKg = static_cast<long long>(d.FieldByName("CAPACIDADE_CARGA").AsFloat());
        v.uf = Txt(d, "UF_PLACA");
        v.modelo.codigoIntegracao = Txt(d, "CODIGO_MODELO_VEICULAR");
        v.modelo.descricao = Txt(d, "DESCRICAO_MODELO_VEICULAR");
        v.modelo.tipoModeloVeicular =
            static_cast<int>(d.FieldByName("TIPO_MODELO_VEICULAR_CARGA").AsInteger());
        return v;
    });
}

// Builds the whole request for the current invoice. It reopens the items and vehicles itself, but
// relies on the caller for Q_DadosAPI, Q_Remetente and Q_Transportadora being open and for the
// cursor of Q_NotasFiscais. A failing part throws, so no half-built request is returned.
TCargaIntegracao TF_MultiCTe::GeraCargaIntegracao(bool fechaCarga) {
    db::Dataset& n = Q_NotasFiscais;
    TCargaIntegracao c;
    c.destinatario = GeraDestinatario();
    c.filial = Inteiro(Q_DadosAPI.FieldByName("CODIGO_FILIAL_INTEG_MULTI_CTE").AsFloat());
    // Without a driver's name his CPF is not read either, and motorista keeps its initial value.
    if (!Txt(n, "NOME_MOTORISTA").empty())
        c.motorista = Txt(n, "CPF_MOTORISTA");
    c.numeroCarga = Inteiro(FSequencialRomaneio);
    c.numeroPedidoEmbarcador = Txt(n, "NUMERO_PEDIDO");
    c.pesoBruto = Dec(n, "PESO_BRUTO");
    c.pesoLiquido = Dec(n, "PESO_LIQUIDO");
    c.remetente = GeraRemetente();
    c.ordemEntrega = n.FieldByName("ORDEM_ENTREGA").AsInteger();
    c.distancia = Dec(n, "TOTAL_KM");

    // The query has to be closed and bound to the new invoice before it is opened, or the products
    // of the invoice handled before would be sent.
    Q_ItensNotaFiscal.Close();
    Q_ItensNotaFiscal.ParamByName("ID_NOTA_FISCAL")
        .SetValue(n.FieldByName("ID_NOTA_FISCAL").Value());
    Q_ItensNotaFiscal.Open();
    for (Q_ItensNotaFiscal.First(); !Q_ItensNotaFiscal.Eof(); Q_ItensNotaFiscal.Next()) {
        db::Dataset& i = Q_ItensNotaFiscal;
        TProduto p;
        p.codigoProduto = Txt(i, "CODIGO_PRODUTO");
        p.descricaoProduto = Txt(i, "DESCRICAO");
        p.codigoGrupoProduto = Txt(i, "CODIGO_GRUPO");
        p.descricaoGrupoProduto = Txt(i, "DESCRICAO_GRUPO");
        // Both weights are per unit, from the material's record; they are not multiplied by the
        // quantity.
        p.pesoLiquidoUnitario = Dec(i, "PESO_LIQUIDO");
        p.pesoUnitario = Dec(i, "PESO_BRUTO");
        p.quantidade = Dec(i, "QUANTIDADE");
        p.unidadeMedida = Txt(i, "UNIDADE_MEDIDA");
        p.valorUnitario = Dec(i, "VALOR_UNITARIO");
        c.produtos.push_back(p);
        // The cargo type of the last item stands for the invoice.
        const std::string conservacao = Txt(i, "CONSERVACAO");
        // Each pass overwrites the type: a RESFRIADO item followed by a CONGELADO one ends as "2".
        // A null or different conservation gives "3", and an invoice without items leaves both
        // fields at their initial values.
        if (conservacao == "RESFRIADO") {
            c.tipoCargaCodigo = "1";
            c.tipoCargaDescricao = "RESFRIADO";
        } else if (conservacao == "CONGELADO") {
            c.tipoCargaCodigo = "2";
            c.tipoCargaDescricao = "CONGELADO";
        } else {
            c.tipoCargaCodigo = "3";
            c.tipoCargaDescricao = "MISTA";
        }
    }
    c.tipoOperacaoCodigo = Txt(Q_Romaneio, "TIPO_OPERACAO");
    c.tipoOperacaoDescricao = Txt(Q_Romaneio, "DESCRICAO_TIPO_OPERACAO");
    c.transportadora = GeraTransportadora();

    Q_Veiculo.Close();
    Q_Veiculo.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
    Q_Veiculo.Open();
    for (Q_Veiculo.First(); !Q_Veiculo.Eof(); Q_Veiculo.Next()) {
        // Rows are told apart by ORDEM, not by position. If the load has no tractor plate its row
        // is missing, and a trailer coming first is still added as a trailer.
        if (Q_Veiculo.FieldByName("ORDEM").AsInteger() == 1)
            c.tracao = GeraVeiculo();
        else
            c.reboques.push_back(GeraVeiculo());
    }
    c.fecharCargaAutomaticamente = fechaCarga;
    return c;
}

// ---- the sending ------------------------------------------------------------

void TF_MultiCTe::btnEnviarNFeClick(Component* Sender) {
    (void)Sender;
    if (!btnEnviarNFe.Enabled())
        return;
    // The caption carries the mode: a text other than exactly "Reenvia" means a first sending, so
    // changing the caption changes what the button does.
    EnviaCarga(btnEnviarNFe.Caption() == "Reenvia");
}

// Sends the invoices one by one. The try block surrounds the whole loop, so the first failure ends
// it: invoices before it stay stored, those after it are not sent, and the refresh at the end
// shows how far it got.
void TF_MultiCTe::EnviaCarga(bool reenvio) {
    const char* palavra = reenvio ? "reenvio" : "envio";
    RichProgresso.ClearLines();
    exibirLog("Iniciando o Envio da Carga.", clBlack);
    try {
        // Both checks come before the first request, while nothing has been sent or stored.
        ValidaConfiguracaoAPI();
        ValidaSituacaoNotas();
        // The countdown of the closing flag: the invoices not integrated yet.
        int contagem = Q_NotasFiscais.RecordCount();
        for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next())
            if (Q_NotasFiscais.FieldByName("INTEGRADO").AsString() == "1")
                --contagem;
        for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
            const std::string s = Txt(Q_NotasFiscais, "SITUACAO");
            if (s != "A" && s != "T")
                continue;
            const db::Field& integrado = Q_NotasFiscais.FieldByName("INTEGRADO");
            // A resend includes invoices already integrated; a first sending takes only those with
            // INTEGRADO null or 0.
            if (reenvio || integrado.IsNull() || integrado.AsInteger() == 0)
                AdicionaCarga(reenvio, contagem);
            --contagem;
        }
    } catch (const std::exception& e) {
        FalhaOperacao(std::string("Erro no ") + palavra + " da Carga. (", e.what(), false);
    }
    AtualizaELocaliza();
}

// Handles the current invoice in a fixed order: build the XML, call the service, test the reply,
// then store the protocols. An exception at any step before the storing leaves the tables
// untouched for this invoice.
void TF_MultiCTe::AdicionaCarga(bool reenvio, int& contagem) {
    db::Dataset& n = Q_NotasFiscais;
    const std::string numero = Txt(n, "NUMERO_DOCUMENTO");
    const std::string romaneio = Inteiro(FSequencialRomaneio);
    exibirLog(std::string("Preparando o ") + (reenvio ? "reenvio" : "envio") + " da NFe: " + numero,
              clBlack);
    // The invoice sent while the count stands at 1 asks the service to close the load. With three
    // authorised invoices, none integrated, the counts are 3, 2 and 1, so the third one closes it.
    const bool fecha = contagem == 1;
    const double pedido = n.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
    std::string xml;
    {
        // The inner block ends the life of the request structure before the call; only its XML
        // text is kept.
        const TCargaIntegracao carga = GeraCargaIntegracao(fecha);
        xml = XmlCargaIntegracao(carga);
    }
    TLogChamada log{"AdicionarCarga", Inteiro(n.FieldByName("ID_NOTA_FISCAL").AsFloat()),
                    "Adicionar Cargar: Romaneio(" + romaneio + ") Nota Fiscal (" + numero + ") )"};
    const TResposta resposta = Chama(kCargas, "AdicionarCarga", xml, &log);
    // Code 500 passes this test as well, but a reply counts as accepted only if it also has an
    // object from which the protocols can be read. So 500 with protocols is accepted, 200 without
    // them is refused, and 404 is refused in either case.
    const bool codigoAceito =
        (resposta.codigo >= 200 && resposta.codigo <= 299) || resposta.codigo == 500;
    // An accepted reply without its protocols is a refusal: nothing to store.
    const std::optional<TProtocolos> protocolos =
        codigoAceito && resposta.temObjeto ? LeProtocolos(resposta) : std::nullopt;
    // The order's protocol is known only after the reply, so the log text is rewritten here,
    // before TestaResposta receives the log.
    if (protocolos)
        log.identificador = "Adicionar Cargar: Romaneio(" + romaneio + ") Nota Fiscal (" + numero +
                            ") Protocolo Integracao (" + std::to_string(protocolos->pedido) + ")";
    // The lines below read protocolos without testing it again, so they rely on this call not
    // returning for a refused reply.
    TestaResposta(resposta, protocolos.has_value(), &log);
    exibirLog("NFe: " + numero + " adicionada a carga com sucesso!", clGreen);
    exibirLog("", clBlack);
    // The protocols are passed as double, which holds whole numbers exactly up to 2 to the power
    // of 53.
    GravaItemMultiCTe(pedido, static_cast<double>(protocolos->pedido),
                      static_cast<double>(protocolos->carga));
    // The load's own row is written only with the closing invoice; the others leave just their
    // item rows, each carrying the load's protocol.
    if (fecha)
        GravaRomaneioMultiCTe(static_cast<double>(protocolos->carga));
}

// Updates the live item of this load and order or, if there is none, inserts one. INTEGRADO goes
// back to 0 in both cases, which makes ResolveCarga send the invoice's XML again.
void TF_MultiCTe::GravaItemMultiCTe(double pedido, double protocoloPedido, double protocoloCarga) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
    p.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    p.CreateParam("PROTOCOLO_INTEGRACAO").SetAsFloat(protocoloPedido);
    p.CreateParam("PROTOCOLO_INTEGRACAO_CARGA").SetAsFloat(protocoloCarga);
    // Items whose load protocol belongs to a cancelled sending are left alone, by the same test as
    // in Q_NotasFiscais. If an order has just such an item, the UPDATE touches 0 rows and a new
    // item is inserted beside the old one. SQL%ROWCOUNT speaks of the latest statement, so nothing
    // may come between the UPDATE and the IF.
    framework::Execute(
        SqlLines(
            {"BEGIN", "  UPDATE /*PRG# 9510*/ VELTA_VEN.ITEM_MULTICTE IM",
             "     SET INTEGRADO = 0, PROTOCOLO_INTEGRACAO = :PROTOCOLO_INTEGRACAO,",
             "         PROTOCOLO_INTEGRACAO_CARGA = :PROTOCOLO_INTEGRACAO_CARGA",
             "   WHERE IM.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
             "     AND IM.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
             "     AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.ROMANEIO_MULTICTE RC",
             "                      WHERE RC.SEQUENCIAL_ROMANEIO = IM.SEQUENCIAL_ROMANEIO",
             "                        AND RC.PROTOCOLO_INTEGRACAO = IM.PROTOCOLO_INTEGRACAO_CARGA",
             "                        AND RC.SITUACAO_CANCELAMENTO = 'C');",
             "  IF SQL%ROWCOUNT = 0 THEN",
             "    INSERT INTO VELTA_VEN.ITEM_MULTICTE (ID_ITEM_MULTICTE, SEQUENCIAL_ROMANEIO,",
             "           SEQUENCIAL_PEDIDO, INTEGRADO, PROTOCOLO_INTEGRACAO,",
             "           PROTOCOLO_INTEGRACAO_CARGA)",
             "    VALUES (VELTA_VEN.SQ_ITEM_MULTICTE.NEXTVAL, :SEQUENCIAL_ROMANEIO,",
             "           :SEQUENCIAL_PEDIDO, 0, :PROTOCOLO_INTEGRACAO,",
             "           :PROTOCOLO_INTEGRACAO_CARGA);", "  END IF;", "END;"}),
        p);
}

// Keeps one live row per load: a resend replaces the protocol in the existing row and leaves its
// other columns as they are.
void TF_MultiCTe::GravaRomaneioMultiCTe(double protocoloCarga) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
    p.CreateParam("PROTOCOLO_INTEGRACAO").SetAsFloat(protocoloCarga);
    // NVL lets a row with a null cancellation situation count as live; without it the UPDATE would
    // miss that row and a second one would be inserted. Rows marked 'C' keep their old protocol,
    // which the item queries need to recognise cancelled sendings.
    framework::Execute(
        SqlLines({"BEGIN", "  UPDATE /*PRG# 9511*/ VELTA_VEN.ROMANEIO_MULTICTE",
                  "     SET PROTOCOLO_INTEGRACAO = :PROTOCOLO_INTEGRACAO",
                  "   WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                  "     AND NVL(SITUACAO_CANCELAMENTO, 'X') <> 'C';", "  IF SQL%ROWCOUNT = 0 THEN",
                  "    INSERT INTO VELTA_VEN.ROMANEIO_MULTICTE (ID_ROMANEIO_MULTICTE,",
                  "           SEQUENCIAL_ROMANEIO, PROTOCOLO_INTEGRACAO)",
                  "    VALUES (VELTA_VEN.SQ_ROMANEIO_MULTICTE.NEXTVAL, :SEQUENCIAL_ROMANEIO,",
                  "           :PROTOCOLO_INTEGRACAO);", "  END IF;", "END;"}),
        p);
}
