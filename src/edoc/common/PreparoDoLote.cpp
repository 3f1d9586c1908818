#include "edoc/common/PreparoDoLote.h"

#include <system_error>
#include <utility>

PreparoDoLote::PreparoDoLote(Preparo preparo) : preparo_(std::move(preparo)) {
    try {
        thread_ = std::thread([this] { Trabalhar(); });
    } catch (const std::system_error&) {
        // Without a thread the batch is prepared at once, at its end.
        falhou_ = true;
    }
}

PreparoDoLote::~PreparoDoLote() {
    {
        std::lock_guard<std::mutex> trava(mutex_);
        fim_ = true;
        fila_.clear();
    }
    aviso_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void PreparoDoLote::Acrescentar(std::string texto) {
    {
        std::lock_guard<std::mutex> trava(mutex_);
        if (falhou_)
            return;
        fila_.push_back(std::move(texto));
    }
    aviso_.notify_all();
}

std::string PreparoDoLote::Concluir(const std::string& lote) {
    {
        std::unique_lock<std::mutex> trava(mutex_);
        fim_ = true;
        aviso_.notify_all();
        aviso_.wait(trava, [this] { return falhou_ || (fila_.empty() && livre_); });
        if (!falhou_ && !pronto_.empty())
            return std::move(pronto_);
        // The thread stops at the failed text; the batch goes at once.
        fila_.clear();
    }
    return preparo_(lote);
}

void PreparoDoLote::Trabalhar() {
    std::unique_lock<std::mutex> trava(mutex_);
    for (;;) {
        aviso_.wait(trava, [this] { return fim_ || !fila_.empty(); });
        if (fila_.empty() || falhou_)
            return;
        const std::string texto = std::move(fila_.front());
        fila_.pop_front();
        livre_ = false;
        trava.unlock();
        // A text that does not end its last line would run into the next
        // one in the batch.
        std::string feito;
        bool ok = !texto.empty() && texto.back() == '\n';
        if (ok) {
            try {
                feito = preparo_(texto);
            } catch (...) {
                ok = false;
            }
        }
        trava.lock();
        livre_ = true;
        if (ok) {
            if (!pronto_.empty())
                pronto_ += '\n';
            pronto_ += feito;
        } else {
            falhou_ = true;
        }
        aviso_.notify_all();
        if (falhou_)
            return;
    }
}
