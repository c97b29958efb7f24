// Copyright Orvo Studio authors.
#pragma once

// The registry of the shared encoders of one kind. Output tracks register as
// consumers with the options they want; consumers with equal options share
// one entry (one row of the list model, one encoder id) and, while any of
// them is active, one running encoder. The last consumer to go inactive
// stops the encoder (its row then reads Stopped, or Error with its message);
// when another running entry has the same options by then, the consumers
// move there and the row goes.
//
// Guarantees: ids come from one process-wide counter shared by both kinds and
// are never reused. Broken bookkeeping (an unknown id, a consumer registered
// twice, a wrong activation) is our bug and stops the process.
//
// Threading: main thread only. Encoder state changes call back synchronously
// (OnEncoderStateChanged), and consumers call back in while being told of an
// error; each operation finishes its changes to the entries before it starts
// or stops an encoder, and the error path works on a copy of the consumers.
// Ownership: owns the active entries' encoders; a stopping encoder owns
// itself until its stop completes. Must be destroyed with no entry active
// and no consumer registered.

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include <QtCore/QAbstractItemModel>

#include "Backend/EncoderBase.h"
#include "Backend/EncoderConsumer.h"
#include "base/check.h"
#include "base/logging.h"
#include "base/memory/weak_ptr.h"
#include "base/values.h"
#include "streamcore/crashpad.h"
#include "streamcore/error.h"
#include "streamcore/platform.h"

namespace Orvo {

namespace EncodersControllerNS {
Q_NAMESPACE
enum class State {
    Stopped = 0,
    Starting = 1,
    Started = 2,
    Error = 3,
};
Q_ENUM_NS(State)
} // namespace EncodersControllerNS

class EncodersControllerBaseInterface
{
public:
    enum BaseRoles {
        EncoderIdRole = 256,
        StateRole = 257,
        ErrorMessageRole = 258,
        HiddenRole = 259,
    };

    virtual ~EncodersControllerBaseInterface() = default;
    // Process-wide, shared by audio and video: 0, 1, 2, ...
    static EncoderId GetNextEncoderId();

    virtual const QAbstractItemModel* Model() const = 0;
    virtual QAbstractItemModel* Model() = 0;
    virtual void doBeginInsertRows(const QModelIndex& parent, int first, int last) = 0;
    virtual void doEndInsertRows() = 0;
    virtual void doBeginRemoveRows(const QModelIndex& parent, int first, int last) = 0;
    virtual void doEndRemoveRows() = 0;
    virtual QModelIndex GetEncoderIndexById(EncoderId id) const = 0;
    virtual void triggerSyntheticError(EncoderId id) = 0;
    virtual void OnEncoderStateChanged(EncoderId id) = 0;
};

// What a consumer holds: its way to its shared encoder. Destroying it
// unregisters the consumer.
template <typename Options>
class ScopedEncoderController
{
public:
    virtual ~ScopedEncoderController() = default;
    virtual EncoderId GetEncoderId() const = 0;
    virtual void MarkConsumerAsActive() = 0;
    virtual void MarkConsumerAsInactive() = 0;
    // Moves the consumer to the entry of `options`; true when its id changed.
    virtual bool Reconfigure(Options options) = 0;
    virtual Options CurrentOptions() const = 0;
};

template <typename Options>
class EncoderProvider
{
public:
    virtual ~EncoderProvider() = default;
    virtual std::unique_ptr<ScopedEncoderController<Options>> RegisterConsumer(
        EncoderConsumer* consumer, Options options) = 0;
};

template <typename Encoder, typename Options>
class EncodersControllerBase : public EncodersControllerBaseInterface,
                               public EncoderProvider<Options>
{
public:
    using Scoped = ScopedEncoderController<Options>;

    ~EncodersControllerBase() override
    {
        CHECK(m_controllerMap.empty()) << "Every consumer must unregister first.";
    }

    std::unique_ptr<Scoped> RegisterConsumer(EncoderConsumer* consumer, Options options) override
    {
        for (const Entry& entry : m_encoders)
            CHECK(!Contains(entry.consumers, consumer));
        const std::vector<int> matches = GetEncodersWithMatchingOptions(options);
        int row;
        bool hiddenChanged = false;
        if (matches.empty()) {
            row = static_cast<int>(m_encoders.size());
            doBeginInsertRows({}, row, row);
            Entry entry;
            entry.id = GetNextEncoderId();
            entry.options = std::move(options);
            entry.consumers = { consumer };
            entry.hidden = consumer->IsHidden();
            m_encoders.push_back(std::move(entry));
            doEndInsertRows();
        } else {
            row = matches.front();
            Entry& entry = m_encoders[row];
            entry.consumers.push_back(consumer);
            if (entry.hidden && !consumer->IsHidden()) {
                entry.hidden = false;
                hiddenChanged = true;
            }
        }
        auto scoped = std::make_unique<ScopedImpl>(this, consumer, m_encoders[row].id);
        m_controllerMap[consumer] = scoped.get();
        if (hiddenChanged)
            EmitDataChanged(row, { HiddenRole });
        return scoped;
    }

    QModelIndex GetEncoderIndexById(EncoderId id) const override
    {
        const int row = RowOf(id);
        return row < 0 ? QModelIndex() : Model()->index(row, 0);
    }

    void triggerSyntheticError(EncoderId id) override
    {
        const int row = RowOf(id);
        if (row < 0) {
            LOG(WARNING) << "Could not find encoder.";
            return;
        }
        if (!m_encoders[row].encoder) {
            LOG(WARNING) << "Encoder must be active to trigger synthetic error.";
            return;
        }
        m_encoders[row].encoder->TriggerSyntheticError();
    }

    void OnEncoderStateChanged(EncoderId id) override
    {
        int row = RowOf(id);
        if (row < 0)
            return;
        QList<int> roles { StateRole };
        if (StateOf(m_encoders[row]) == EncodersControllerNS::State::Error) {
            roles.append(ErrorMessageRole);
            Entry& entry = m_encoders[row];
            CHECK(entry.encoder && entry.encoder->Error().has_value());
            const EncoderErrorDescription description = entry.encoder->ErrorMessage();
            entry.errorMessage = description.message;
            if (!streamcore::IsInTest()) {
                base::Value::Dict extra;
                extra.Set("initial_encoder_options", entry.encoder->InitialOptions().ToDictForDebug());
                extra.Set("current_encoder_options", entry.encoder->CurrentOptions().ToDictForDebug());
                streamcore::crashpad::SendErrorReport(description.serious
                        ? streamcore::Error::Severity::kError
                        : streamcore::Error::Severity::kNone,
                    description.message.toStdString(), base::Value(std::move(extra)));
            }
            // A copy: each consumer stops its output and marks itself
            // inactive during the call, which changes the lists.
            const std::vector<EncoderConsumer*> active = entry.activeConsumers;
            for (EncoderConsumer* consumer : active)
                consumer->OnEncoderError(description.message);
        }
        row = RowOf(id);
        if (row >= 0)
            EmitDataChanged(row, roles);
    }

    // Data of the base roles; other roles are the kind's (of the entry's
    // options), through EncoderOptionsData().
    QVariant EntryData(const QModelIndex& index, int role) const
    {
        if (!index.isValid() || index.row() < 0 || index.row() >= Count())
            return {};
        const Entry& entry = m_encoders[index.row()];
        switch (role) {
        case EncoderIdRole:
            return entry.id;
        case StateRole:
            return static_cast<int>(StateOf(entry));
        case ErrorMessageRole:
            return entry.errorMessage;
        case HiddenRole:
            return entry.hidden;
        default:
            return EncoderOptionsData(OptionsOf(entry), role);
        }
    }

    int Count() const { return static_cast<int>(m_encoders.size()); }

protected:
    virtual QVariant EncoderOptionsData(const Options& options, int role) const = 0;
    virtual std::unique_ptr<Encoder> CreateEncoder(
        EncoderId id, Options options, base::RepeatingClosure onStateChanged) = 0;

    // For the kinds' bitrate changes.
    struct Entry {
        EncoderId id = -1;
        QString errorMessage;
        Options options; // Inactive entries only.
        std::unique_ptr<Encoder> encoder; // Set while active.
        std::vector<EncoderConsumer*> consumers;
        std::vector<EncoderConsumer*> activeConsumers;
        bool hidden = false;
    };

    int RowOf(EncoderId id) const
    {
        for (int row = 0; row < Count(); ++row) {
            if (m_encoders[row].id == id)
                return row;
        }
        return -1;
    }
    Entry& EntryAt(int row) { return m_encoders[row]; }
    static const Options& OptionsOf(const Entry& entry)
    {
        return entry.encoder ? entry.encoder->CurrentOptions() : entry.options;
    }
    std::vector<int> GetEncodersWithMatchingOptions(const Options& options) const
    {
        std::vector<int> rows;
        for (int row = 0; row < Count(); ++row) {
            if (OptionsOf(m_encoders[row]) == options)
                rows.push_back(row);
        }
        if (rows.size() > 1) {
            for (int row : rows)
                CHECK(m_encoders[row].encoder) << "Two entries with equal options, one inactive.";
        }
        return rows;
    }
    // Moves the consumers of the inactive entry at `from` to the active
    // entry `to`, removing `from`'s row; each consumer is told its new id.
    void MergeInto(int from, EncoderId to)
    {
        std::vector<EncoderConsumer*> moved = std::move(m_encoders[from].consumers);
        doBeginRemoveRows({}, from, from);
        m_encoders.erase(m_encoders.begin() + from);
        doEndRemoveRows();
        const int row = RowOf(to);
        CHECK(row >= 0 && m_encoders[row].encoder);
        for (EncoderConsumer* consumer : moved) {
            m_encoders[row].consumers.push_back(consumer);
            auto it = m_controllerMap.find(consumer);
            CHECK(it != m_controllerMap.end());
            it->second->m_id = to;
            consumer->OnEncoderIdChanged();
        }
    }
    void EmitDataChanged(int row, const QList<int>& roles)
    {
        const QModelIndex index = Model()->index(row, 0);
        emit Model()->dataChanged(index, index, roles);
    }

private:
    class ScopedImpl final : public Scoped
    {
    public:
        ScopedImpl(EncodersControllerBase* controller, EncoderConsumer* consumer, EncoderId id)
            : m_controller(controller)
            , m_consumer(consumer)
            , m_id(id)
        {
        }
        ~ScopedImpl() override
        {
            if (m_id)
                m_controller->UnregisterConsumer(m_consumer, *m_id);
        }
        EncoderId GetEncoderId() const override { return *CheckedId(); }
        void MarkConsumerAsActive() override
        {
            m_controller->MarkConsumerAsActive(m_consumer, *CheckedId());
        }
        void MarkConsumerAsInactive() override
        {
            m_controller->MarkConsumerAsInactive(m_consumer, *CheckedId());
        }
        bool Reconfigure(Options options) override
        {
            const EncoderId before = *CheckedId();
            m_controller->UnregisterConsumer(m_consumer, before);
            std::unique_ptr<Scoped> temporary =
                m_controller->RegisterConsumer(m_consumer, std::move(options));
            auto* impl = static_cast<ScopedImpl*>(temporary.get());
            m_controller->m_controllerMap[m_consumer] = this;
            m_id = impl->m_id;
            impl->m_id.reset();
            return *m_id != before;
        }
        Options CurrentOptions() const override
        {
            const int row = m_controller->RowOf(*CheckedId());
            CHECK(row >= 0);
            return OptionsOf(m_controller->m_encoders[row]);
        }

    private:
        friend class EncodersControllerBase;
        const std::optional<EncoderId>& CheckedId() const
        {
            CHECK(m_id) << "A scoped encoder controller without an encoder.";
            return m_id;
        }

        EncodersControllerBase* const m_controller;
        EncoderConsumer* const m_consumer;
        std::optional<EncoderId> m_id;
    };

    static bool Contains(const std::vector<EncoderConsumer*>& list, EncoderConsumer* consumer)
    {
        return std::find(list.begin(), list.end(), consumer) != list.end();
    }
    static bool Remove(std::vector<EncoderConsumer*>& list, EncoderConsumer* consumer)
    {
        auto it = std::find(list.begin(), list.end(), consumer);
        if (it == list.end())
            return false;
        list.erase(it);
        return true;
    }
    static bool AllHidden(const std::vector<EncoderConsumer*>& consumers)
    {
        return std::all_of(consumers.begin(), consumers.end(),
            [](EncoderConsumer* consumer) { return consumer->IsHidden(); });
    }
    // Recomputes the hidden flag of the entry at `row`, reporting a change.
    void UpdateHidden(int row)
    {
        Entry& entry = m_encoders[row];
        const bool hidden = AllHidden(entry.consumers);
        if (hidden == entry.hidden)
            return;
        entry.hidden = hidden;
        EmitDataChanged(row, { HiddenRole });
    }

    EncodersControllerNS::State StateOf(const Entry& entry) const
    {
        if (!entry.encoder) {
            return entry.errorMessage.isEmpty() ? EncodersControllerNS::State::Stopped
                                                : EncodersControllerNS::State::Error;
        }
        switch (entry.encoder->state()) {
        case StateGuard::State::kStarting:
            return EncodersControllerNS::State::Starting;
        case StateGuard::State::kStarted:
            return EncodersControllerNS::State::Started;
        case StateGuard::State::kError:
            return EncodersControllerNS::State::Error;
        case StateGuard::State::kStopped:
        case StateGuard::State::kStopping:
            break;
        }
        CHECK(false) << "Active encoders should never be Stopped or Stopping.";
        return EncodersControllerNS::State::Stopped;
    }

    void UnregisterConsumer(EncoderConsumer* consumer, EncoderId id)
    {
        const int row = RowOf(id);
        CHECK(row >= 0) << "Cannot unregister from unknown encoder.";
        Entry& entry = m_encoders[row];
        if (entry.encoder) {
            CHECK(!entry.activeConsumers.empty())
                << "Only inactive consumers can unregister so for the encoder to be active there "
                   "must still be at least one other active consumer.";
            CHECK(entry.consumers.size() > 1);
            CHECK(!Contains(entry.activeConsumers, consumer));
        }
        CHECK(Remove(entry.consumers, consumer));
        CHECK(m_controllerMap.erase(consumer) == 1);
        if (entry.consumers.empty()) {
            doBeginRemoveRows({}, row, row);
            m_encoders.erase(m_encoders.begin() + row);
            doEndRemoveRows();
            return;
        }
        UpdateHidden(row);
    }

    void MarkConsumerAsActive(EncoderConsumer* consumer, EncoderId id)
    {
        const int row = RowOf(id);
        CHECK(row >= 0) << "Cannot mark consumer as active for unknown encoder.";
        Entry& entry = m_encoders[row];
        CHECK(Contains(entry.consumers, consumer))
            << "Cannot mark encoder consumer as active when it has not been registered.";
        if (entry.encoder) {
            CHECK(!Contains(entry.activeConsumers, consumer))
                << "Cannot mark encoder consumer as active when it is already active";
            entry.activeConsumers.push_back(consumer);
            return;
        }
        auto [factory, inserted] =
            m_encoderWeakFactories.emplace(id, std::make_unique<base::WeakPtrFactory<EncodersControllerBase>>(this));
        CHECK(inserted);
        auto callback = base::BindRepeating(
            &EncodersControllerBase::OnEncoderStateChangedThunk, factory->second->GetWeakPtr(), id);
        const bool hadError = !entry.errorMessage.isEmpty();
        entry.encoder = CreateEncoder(id, entry.options, std::move(callback));
        entry.errorMessage.clear();
        entry.activeConsumers = { consumer };
        Encoder* encoder = entry.encoder.get();
        encoder->Start();
        const int rowNow = RowOf(id);
        if (hadError && rowNow >= 0)
            EmitDataChanged(rowNow, { ErrorMessageRole });
    }

    void MarkConsumerAsInactive(EncoderConsumer* consumer, EncoderId id)
    {
        int row = RowOf(id);
        CHECK(row >= 0) << "Cannot mark consumer as inactive for unknown encoder.";
        CHECK(m_encoders[row].encoder) << "Encoder must be active if marking consumer inactive";
        CHECK(Contains(m_encoders[row].consumers, consumer))
            << "Cannot mark encoder consumer as inactive when it has not been registered.";
        CHECK(Remove(m_encoders[row].activeConsumers, consumer))
            << "Cannot mark encoder consumer as inactive when it has not been marked as active.";
        UpdateHidden(row);
        if (!m_encoders[row].activeConsumers.empty())
            return;

        CHECK(m_encoderWeakFactories.erase(id) == 1);
        std::unique_ptr<Encoder> released;
        const Options current = m_encoders[row].encoder->CurrentOptions();
        const std::vector<int> matches = GetEncodersWithMatchingOptions(current);
        const auto other = std::find_if(
            matches.begin(), matches.end(), [&](int match) { return match != row; });
        if (other != matches.end()) {
            const EncoderId otherId = m_encoders[*other].id;
            CHECK(m_encoders[*other].encoder && otherId != id);
            released = std::move(m_encoders[row].encoder);
            // An active entry keeps its options in its encoder: give the row
            // the options it ran with, then merge it away.
            m_encoders[row].options = current;
            MergeInto(row, otherId);
            UpdateHidden(RowOf(otherId));
        } else {
            Entry& entry = m_encoders[row];
            released = std::move(entry.encoder);
            entry.options = current;
            if (entry.errorMessage.isEmpty())
                EmitDataChanged(row, { StateRole });
        }
        CHECK(released);
        Encoder* encoder = released.get();
        encoder->Stop(base::BindOnce([](std::unique_ptr<Encoder>) {}, std::move(released)));
    }

    void OnEncoderStateChangedThunk(EncoderId id) { OnEncoderStateChanged(id); }

    std::vector<Entry> m_encoders;
    std::map<EncoderConsumer*, ScopedImpl*> m_controllerMap;
    std::map<EncoderId, std::unique_ptr<base::WeakPtrFactory<EncodersControllerBase>>>
        m_encoderWeakFactories;
};

} // namespace Orvo
