/*
 * Checks the clients of a load's orders at SEFAZ and decides whether the load may be released.
 * liberaRomaneio drives it: gerenciaConsultaClienteSefaz opens the dialog if the load needs a
 * check, the first activation runs consultarClientesRomaneio, and closing the dialog hands control
 * back. The outcome travels in bloqueado, sMsg and qtdeNaoConsultado, which must be read after
 * that call. A blocked client ends the release, while unconsulted orders need a confirmation and
 * an account with the right to release.
 */
#include "billing/sefaz_check/ConsultaClienteSefaz.h"

#include <cctype>
#include <vector>

#include "billing/sefaz_check/U_ExpedicaoLogin.h"
#include "edoc/sefaz/U_SEFAZ.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta::ui;
using velta::framework::Execute;
using velta::framework::FirstRow;
using velta::framework::SqlLines;

namespace {

const char* const kMoldura =
    "+--------+-------------------------------+-----------------+------------+";
const char* const kCabecalho =
    "| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |";
// These texts complete a table row. They start without a bar because the prefix built in
// consultarClientesRomaneio already ends with one, and their blanks are part of the column layout
// under kMoldura.
const char* const kT1 = " NAO CONSULTADO  |     SIM    |";
const char* const kT2 = " HABILITADO      |     NAO    |";
const char* const kT3 = " HABILITADO      |     NÃO    |";
const char* const kT4 = " BLOQUEADO       |     SIM    |";
const char* const kT5 = "UF sem Webservice|     NÃO    |";
const char* const kT6 = " NAO CONSULTADO  |     NÃO    |";
const char* const kT8 = " NAO CONSULTADO |     NÃO     |";
const char* const kT9 = "***ERRO NA CONSULTA A SEFAZ***";
const char* const kHistoricoConsulta = "Consulta Automática Sefaz";
const char* const kHistoricoSemConexao =
    "Não foi possível efetuar a consulta na Sefaz no momento da Expedição por problemas com "
    "conexão na Internet.";

// One row of SqlPedidos, copied out of the query. tipoConsulta is 1 for the order's own client and
// 2 for its CODIGO_CLIENTE_REMESSA, and it later decides which column receives the letter.
struct PedidoConsulta {
    double pedido = 0;
    int tipoConsulta = 1;
    double empresa = 0;
    double cliente = 0;
    std::string cgc;
    std::string uf;
    std::string tipoPessoa;
    std::string nomeFantasia;
};

// `texto` cut or padded with blanks to `largura` characters.
std::string Ajusta(const std::string& texto, std::size_t largura) {
    // Width is counted in characters, not bytes, so accented names keep the table aligned: "AÇAÍ"
    // is 4 characters in 6 bytes and gets 18 blanks for a width of 22. The cut goes through
    // Utf8Offset for the same reason, as a plain byte cut could split a character.
    const std::size_t n = velta::rtl::Utf8Length(texto);
    if (n >= largura)
        return texto.substr(0, velta::rtl::Utf8Offset(texto, largura));
    return texto + std::string(largura - n, ' ');
}

// Right-aligns the number: 1234 in a width of 8 gets four leading blanks. A number longer than the
// width is kept whole, so the column grows and no digit is lost.
std::string Direita(double numero, std::size_t largura) {
    std::string s = velta::rtl::FormatFloat("0", numero);
    return s.size() >= largura ? s : std::string(largura - s.size(), ' ') + s;
}

// The cast to unsigned char is needed because isdigit is undefined for negative values, which
// bytes of accented text can be where char is signed.
std::string Digitos(const std::string& texto) {
    std::string out;
    for (char c : texto)
        if (std::isdigit(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

// Joins two selects, one per TIPO_CONSULTA. An order that meets both conditions comes back twice,
// once for each client, and ORDER BY 1, 2 puts its type 1 row directly before its type 2 row.
std::string SqlPedidos(const VarianteConsultaSefaz& v) {
    auto parte = [&](int tipo) {
        const std::string cliente = tipo == 1 ? "P.CODIGO_CLIENTE" : "P.CODIGO_CLIENTE_REMESSA";
        std::string sql =
            "SELECT /*PRG #9001*/ P.SEQUENCIAL_PEDIDO, " + std::to_string(tipo) +
            " TIPO_CONSULTA, P.CODIGO_EMPRESA,\n"
            "       C.CODIGO_CLIENTE, C.CGC, C.UF, C.TIPO_PESSOA, C.NOME_FANTAZIA NOME_FANTASIA\n"
            "  FROM VELTA_VEN.PEDIDO P\n"
            "  JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
            "  JOIN VELTA_VEN.CATEGORIA_PEDIDO CP\n"
            "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
            "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = " +
            cliente + "\n";
        // The outer join keeps clients without an entity; their null IGNORAR_CONSULTA_SEFAZ then
        // counts as 0, so they are still checked. Alias E is used only by the shipping conditions.
        if (v.expedicao)
            sql += "  LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n";
        // A load with LOCAL_EXPEDICAO 'M' brings only its orders marked 'L'. A load with another
        // place brings its orders whatever their own place, and a load with a null place brings
        // none.
        if (v.expedicao)
            sql +=
                " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
                "   AND NVL(E.IGNORAR_CONSULTA_SEFAZ, 0) = 0\n"
                "   AND ((R.LOCAL_EXPEDICAO = 'M' AND P.LOCAL_EXPEDICAO = 'L')\n"
                "        OR (R.LOCAL_EXPEDICAO IS NOT NULL AND R.LOCAL_EXPEDICAO <> 'M'))\n";
        else
            sql += " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO\n";
        // Nulls fall differently in each half. A category with no CONSULTA_SIT_CLIENTE_SEFAZ is
        // checked, while a null GERAR_NOTA_REMESSA counts as 1 in billing and as 0 in shipping, so
        // there the second client is checked only when the flag is explicitly 1.
        if (tipo == 1)
            sql += "   AND NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1\n";
        else
            sql += std::string("   AND NVL(CP.GERAR_NOTA_REMESSA, ") + (v.expedicao ? "0" : "1") +
                   ") = 1\n   AND P.CODIGO_CLIENTE_REMESSA IS NOT NULL\n";
        return sql;
    };
    return parte(1) + " UNION ALL\n" + parte(2) + " ORDER BY 1, 2\n";
}

}  // namespace

TConsultaClienteSefaz::TConsultaClienteSefaz(Component* AOwner, std::string name,
                                             VarianteConsultaSefaz variante)
    : TF_Single_Form5(AOwner, std::move(name)), variante_(variante) {
    SetCaption("Consulta Cliente Sefaz");
    SetPosition(velta::ui::Position::poScreenCenter);
    SetBounds(0, 0, 640, 420);
    lblConsultandoRomaneio.SetParent(this);
    lblConsultandoRomaneio.SetAlign(Align::alTop);
    lblConsultandoRomaneio.SetCaption("Consultando Romaneio...");
    barraProgressoConsulta.SetParent(this);
    barraProgressoConsulta.SetAlign(Align::alTop);
    redtResultado.SetParent(this);
    redtResultado.SetAlign(Align::alClient);
    redtResultado.SetReadOnly(true);
    redtResultado.SetScrollBars(ScrollStyle::ssVertical);
    // The result table is aligned with blanks, so it needs a fixed-width font. The font is changed
    // on a copy and takes effect when set back.
    velta::ui::Font fonte = redtResultado.Font();
    fonte.Name = "Lucida Console";
    redtResultado.SetFont(fonte);
    OnActivate = Bind(this, &TConsultaClienteSefaz::FormActivate);
    // The dialog is passed as owner, which is why the destructor does not release sefaz_ itself.
    sefaz_ = velta::ui::Create<TF_SEFAZ>(this);
}

TConsultaClienteSefaz::~TConsultaClienteSefaz() = default;

// The same dialog can be shown for several loads, so the previous table, caption and progress are
// wiped before the new check writes its own.
void TConsultaClienteSefaz::FormShow(Component* Sender) {
    TF_Single_Form5::FormShow(Sender);
    limparResultado();
}

void TConsultaClienteSefaz::FormActivate(Component* Sender) {
    (void)Sender;
    // A window activated again (after a message box) does not query again.
    if (executada_)
        return;
    // Set before the check starts, not after it: the loop processes window messages while it runs,
    // and an activation arriving then would otherwise start a second check inside the first.
    executada_ = true;
    executaConsultaSefaz();
}

// Clearing executada_ arms FormActivate for one run, which lets one dialog check load after load.
// ShowModal returns once the window is closed, and by then the result fields describe this load.
void TConsultaClienteSefaz::gerenciaConsultaClienteSefaz(double romaneio) {
    romaneioConsulta = romaneio;
    if (romaneioExigeConsulta(romaneio)) {
        executada_ = false;
        ShowModal();
        return;
    }
    // Without this reset a load that needs no check would inherit the outcome of the one checked
    // before it.
    bloqueado = false;
    qtdeNaoConsultado = 0;
}

void TConsultaClienteSefaz::executaConsultaSefaz() {
    consultarClientesRomaneio(romaneioConsulta);
}

void TConsultaClienteSefaz::limparResultado() {
    barraProgressoConsulta.SetPosition(0);
    lblConsultandoRomaneio.SetCaption({});
    redtResultado.ClearLines();
}

void TConsultaClienteSefaz::adicionarLinhaResultado(const std::string& texto, velta::ui::Color cor,
                                                    FontStyles estilo) {
    redtResultado.AddLine(texto, cor, estilo);
}

// One order that asks for the check is enough. Flags 0, null and 0 sum to 1, because null counts
// as 1, and the answer is true. A load without orders sums to null and the answer is false.
bool TConsultaClienteSefaz::romaneioExigeConsulta(double romaneio) {
    velta::db::Params params;
    params.CreateParam("ROMANEIO").SetAsFloat(romaneio);
    const auto row =
        FirstRow(SqlLines({"SELECT /*PRG #9001*/ SUM(NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1)) EXIGE",
                           "  FROM VELTA_VEN.PEDIDO P", "  JOIN VELTA_VEN.CATEGORIA_PEDIDO CP",
                           "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
                           " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO"}),
                 params);
    return row && !row->values.front().IsNull() && row->values.front().AsFloat() > 0;
}

// The latest entry of the block history decides. When several share the latest DATA, the highest
// ID_HISTORICO_BLOQUEIO wins, and a client with no history yields "N", which the caller treats as
// not blocked.
std::string TConsultaClienteSefaz::situacaoBloqueioCliente(double cliente) {
    velta::db::Params params;
    params.CreateParam("CODIGO_CLIENTE").SetAsFloat(cliente);
    const auto row = FirstRow(
        SqlLines(
            {"SELECT /*PRG# 9001*/ H.TIPO FROM VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H",
             " WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE",
             "   AND H.DATA = (SELECT MAX(H2.DATA) FROM VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE H2",
             "                  WHERE H2.CODIGO_CLIENTE = :CODIGO_CLIENTE)",
             " ORDER BY H.ID_HISTORICO_BLOQUEIO DESC"}),
        params);
    return row ? velta::rtl::VarToStr(row->values.front()) : std::string("N");
}

void TConsultaClienteSefaz::gravarOcorrenciaCliente(const std::string& cnpj,
                                                    const std::string& historico,
                                                    const std::string& xml, double cliente) {
    velta::db::Params params;
    params.CreateParam("CODIGO_CLIENTE").SetAsFloat(cliente);
    params.CreateParam("HISTORICO").SetAsString(historico);
    // An answer without XML is still recorded, with neither file content nor file name.
    if (xml.empty()) {
        params.CreateParam("ARQUIVO").SetAsMemo({});
        params.CreateParam("NOME_ARQUIVO").SetAsString({});
    } else {
        params.CreateParam("ARQUIVO").SetAsMemo(xml);
        // The name is made of the CNPJ's digits and the day only.
        params.CreateParam("NOME_ARQUIVO")
            .SetAsString(Digitos(cnpj) +
                         velta::rtl::FormatDateTime("ddmmyyyy", DataHoraServidor()) + ".xml");
    }
    Execute(
        SqlLines({"INSERT /*PRG #9001*/ INTO VELTA_FIN.OCORRENCIA_CLIENTE",
                  "  (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, DATA_CRIACAO,",
                  "   TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, USUARIO, ARQUIVO, NOME_ARQUIVO)",
                  "VALUES (VELTA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CODIGO_CLIENTE, SYSDATE,",
                  "        SYSDATE, 'Z', 0, :HISTORICO, USER, :ARQUIVO, :NOME_ARQUIVO)"}),
        params);
}

// Blocking adds a 'B' entry to the history and changes no earlier one. situacaoBloqueioCliente
// reads the same table, so a later order of this client in the same load is found blocked and
// SEFAZ is not queried for it again.
void TConsultaClienteSefaz::bloquearCliente(double cliente) {
    velta::db::Params params;
    params.CreateParam("CODIGO_CLIENTE").SetAsFloat(cliente);
    Execute(SqlLines({"INSERT /*PRG #9001*/ INTO VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE",
                      "  (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, USUARIO,",
                      "   TIPO_MOTIVO)",
                      "VALUES (VELTA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE,",
                      "        'NEGATIVADO - INATIVO NA SEFAZ', 'B', :CODIGO_CLIENTE, USER, 7)"}),
            params);
}

void TConsultaClienteSefaz::atualizarSituacaoSefazPedido(const std::string& situacao,
                                                         int tipoConsulta, double pedido) {
    velta::db::Params params;
    params.CreateParam("SITUACAO").SetAsString(situacao);
    params.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    // A column name cannot be a bind parameter, so it is joined into the text. Type 2 rows go to
    // SITUACAO_SEFAZ_REMESSA in both variants; only the type 1 column depends on the variant.
    const std::string coluna =
        tipoConsulta == 2 ? std::string("SITUACAO_SEFAZ_REMESSA") : variante_.colunaSituacao;
    Execute("UPDATE /*PRG #9001*/ VELTA_VEN.PEDIDO SET " + coluna +
                " = :SITUACAO\n WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n",
            params);
}

void TConsultaClienteSefaz::consultarClientesRomaneio(double romaneio) {
    // Reset before anything can return, so a load with no orders to check ends as neither blocked
    // nor unconsulted.
    bloqueado = false;
    qtdeNaoConsultado = 0;
    sMsg.clear();

    std::vector<PedidoConsulta> pedidos;
    {
        // The inner block ends the query's life once its rows are copied, so no result set stays
        // open during the slow SEFAZ calls and the updates of PEDIDO that follow.
        velta::db::Query q{"Q_PedidosConsulta"};
        q.SQL().SetText(SqlPedidos(variante_));
        q.ParamByName("ROMANEIO").SetAsFloat(romaneio);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            PedidoConsulta p;
            p.pedido = q.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
            p.tipoConsulta = static_cast<int>(q.FieldByName("TIPO_CONSULTA").AsInteger());
            p.empresa = q.FieldByName("CODIGO_EMPRESA").AsFloat();
            p.cliente = q.FieldByName("CODIGO_CLIENTE").AsFloat();
            p.cgc = q.FieldByName("CGC").AsString();
            p.uf = q.FieldByName("UF").AsString();
            p.tipoPessoa = q.FieldByName("TIPO_PESSOA").AsString();
            const std::string nome = q.FieldByName("NOME_FANTASIA").AsString();
            p.nomeFantasia = Ajusta(nome.empty() ? " " : nome, 22);
            pedidos.push_back(std::move(p));
        }
    }
    // Leaves before the table frame is drawn; with both results at their reset values,
    // liberaRomaneio lets such a load through.
    if (pedidos.empty()) {
        redtResultado.SetText("NÃO EXISTEM PEDIDOS PARA CONSULTAR");
        return;
    }

    // Counts rows, not orders: an order checked for two clients moves the bar twice.
    barraProgressoConsulta.SetMax(static_cast<int>(pedidos.size()));
    lblConsultandoRomaneio.SetCaption("Consultando o Romaneio... " +
                                      velta::rtl::FormatFloat("0", romaneio));
    adicionarLinhaResultado(kMoldura, clBlack);
    adicionarLinhaResultado(kCabecalho, clBlack);
    adicionarLinhaResultado(kMoldura, clBlack);

    // Codes are joined in order of discovery, as in 101, carriage return, 205. A blocked client
    // with two orders is listed twice.
    auto acrescentaBloqueado = [this](double cliente) {
        bloqueado = true;
        if (!sMsg.empty())
            sMsg += '\r';
        sMsg += velta::rtl::FormatFloat("0", cliente);
    };

    for (const PedidoConsulta& p : pedidos) {
        barraProgressoConsulta.StepBy(1);
        // The loop holds the window's own thread, so pending messages are handled here to let the
        // bar and the new lines be painted.
        App().ProcessMessages();
        const std::string prefixo =
            "|" + Direita(p.pedido, 8) + "|" + Direita(p.cliente, 8) + "-" + p.nomeFantasia + "|";
        // The try block covers a single row, so a failure with one client does not keep the
        // remaining ones from being checked.
        try {
            // A client already blocked in the local history is not sent to SEFAZ. The row is
            // reported and the load counts as blocked, but no occurrence is recorded and the
            // order's letter stays as it was.
            if (situacaoBloqueioCliente(p.cliente) == "B") {
                adicionarLinhaResultado(prefixo + kT1, clRed);
                acrescentaBloqueado(p.cliente);
                continue;
            }
            // Only clients of type "J" are looked up at the registry. Any other type, an empty one
            // included, is enabled at once and leaves no occurrence.
            if (p.tipoPessoa != "J") {
                atualizarSituacaoSefazPedido("H", p.tipoConsulta, p.pedido);
                adicionarLinhaResultado(prefixo + (variante_.expedicao ? kT3 : kT2), clGreen);
                continue;
            }
            const int resposta = sefaz_->ConsultaCNPJ(p.empresa, p.cgc, p.uf);
            // Taken right after the call, before the next row queries through the same form, so
            // that the occurrence stores the XML of its own client.
            const std::string xml = sefaz_->XMLCadastro.XML;
            switch (resposta) {
                case TF_SEFAZ::kAtivo:
                    gravarOcorrenciaCliente(p.cgc, kHistoricoConsulta, xml, p.cliente);
                    atualizarSituacaoSefazPedido("H", p.tipoConsulta, p.pedido);
                    adicionarLinhaResultado(prefixo + kT3, clGreen);
                    break;
                // The one answer that blocks: the client gets a history entry, the order gets 'B',
                // and the code joins sMsg, which makes liberaRomaneio refuse the load.
                case TF_SEFAZ::kInativo:
                    gravarOcorrenciaCliente(p.cgc, kHistoricoConsulta, xml, p.cliente);
                    bloquearCliente(p.cliente);
                    atualizarSituacaoSefazPedido("B", p.tipoConsulta, p.pedido);
                    adicionarLinhaResultado(prefixo + kT4, clRed);
                    acrescentaBloqueado(p.cliente);
                    break;
                // The state offers no web service, as the row says, so the order is enabled and
                // counts neither as blocked nor as unconsulted. Releasing the load asks for no
                // authorisation on its account.
                case 2:
                    gravarOcorrenciaCliente(p.cgc, kHistoricoConsulta, xml, p.cliente);
                    atualizarSituacaoSefazPedido("H", p.tipoConsulta, p.pedido);
                    adicionarLinhaResultado(prefixo + kT5, clGreen);
                    break;
                // A failed query does not block the client. The order gets 'N' and raises the
                // count, which leads liberaRomaneio to ask for confirmation and an authorised
                // account.
                case TF_SEFAZ::kFalhaConsulta:
                    gravarOcorrenciaCliente(p.cgc, kHistoricoSemConexao, xml, p.cliente);
                    atualizarSituacaoSefazPedido("N", p.tipoConsulta, p.pedido);
                    adicionarLinhaResultado(prefixo + kT6, clBlack);
                    qtdeNaoConsultado += 1;
                    break;
                default:
                    // Any other answer (-1 included: no registration read, no
                    // parameters) is a client that was not consulted, never an
                    // enabled one.
                    gravarOcorrenciaCliente(p.cgc, kHistoricoSemConexao, xml, p.cliente);
                    atualizarSituacaoSefazPedido("N", p.tipoConsulta, p.pedido);
                    adicionarLinhaResultado(prefixo + (variante_.expedicao ? kT6 : kT8), clBlack);
                    qtdeNaoConsultado += 1;
                    break;
            }
        } catch (const std::exception&) {
            // An order whose check broke off was not consulted either.
            adicionarLinhaResultado(kT9, clRed);
            // The count is what stops a silent release: with it above zero, liberaRomaneio cannot
            // return true without an authorised account.
            qtdeNaoConsultado += 1;
        }
    }
    adicionarLinhaResultado(kMoldura, clBlack);
}

// Two separate conditions must hold: the login form has to report a connection, and the
// FUNCIONARIO row of that same user has to carry the right. A login that did not connect returns
// false with no message from here.
bool TConsultaClienteSefaz::validarPedidosSemConsulta() {
    F_ExpedicaoLogin = velta::ui::Create<TF_ExpedicaoLogin>(&App());
    bool conectou = false;
    std::string usuario;
    try {
        F_ExpedicaoLogin->ShowModal();
        // Both values are copied out while the form still exists, because it is freed before they
        // are used.
        conectou = F_ExpedicaoLogin->Conectou;
        usuario = F_ExpedicaoLogin->current_user;
    } catch (...) {
        // The form is freed on this path too, and the global pointer is cleared so that it does
        // not keep pointing at a destroyed form; the exception then goes on to the caller.
        velta::ui::Free(F_ExpedicaoLogin);
        F_ExpedicaoLogin = nullptr;
        throw;
    }
    velta::ui::Free(F_ExpedicaoLogin);
    F_ExpedicaoLogin = nullptr;
    if (!conectou)
        return false;
    // The right is the confirmed user's own.
    velta::db::Params params;
    params.CreateParam("USERNAME").SetAsString(velta::rtl::Trim(usuario));
    const auto row =
        FirstRow(SqlLines({"SELECT /*PRG #9001*/ F.LIBERA_PEDIDO_SEM_SINTEGRA",
                           "  FROM VELTA_RH.FUNCIONARIO F", " WHERE F.USERNAME = :USERNAME"}),
                 params);
    // An unknown user, a null right and a value other than 1 are all refused with the same
    // message.
    if (!row || row->values.front().IsNull() || row->values.front().AsFloat() != 1) {
        MessageBox("Usuário sem permissão para Liberar Romaneio", ".:: Advertência ::.",
                   MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

// romaneio selects the load, while numero and destino only appear in the messages. Blocked clients
// are tested first because no account can release them, so a load with both blocked and
// unconsulted orders is refused without asking for a login.
bool TConsultaClienteSefaz::liberaRomaneio(double romaneio, const std::string& numero,
                                           const std::string& destino) {
    gerenciaConsultaClienteSefaz(romaneio);
    if (bloqueado) {
        MessageDlg("OPERAÇÃO NÃO PERMITIDA! O Romaneio (" + numero +
                       ") possui Cliente(s) Bloqueado(s). \r" + sMsg,
                   MsgDlgType::mtError, mbOK);
        return false;
    }
    // Both steps are needed: answering anything but yes ends the release before the login form
    // appears, and a yes alone is not enough without the account's right.
    if (qtdeNaoConsultado > 0) {
        if (MessageDlg("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar "
                       "o Romaneio para " +
                           destino + "?",
                       MsgDlgType::mtConfirmation, mbYesNo) != mrYes)
            return false;
        if (!validarPedidosSemConsulta())
            return false;
    }
    return true;
}
