// Message record speed: flattening and unflattening a big content record of a tag data file,
// beside memcpy of the same bytes and QDataStream on the equivalent QVariantMap; and walking
// every field of a record by GetInfo.
//
// Every flatten/unflatten case reports bytes/s over the size of our flattened record, so that
// the rates compare directly as speeds; "stream_bytes" gives the size of Qt's stream.
#include <app/Message.h>

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kTags = 2000;
constexpr int kAttributes = 16;
constexpr int kValues = 8;

std::string TagName(int tag)
{
	return "tag" + std::to_string(tag);
}

std::string AttributeName(int attribute)
{
	return "attribute" + std::to_string(attribute);
}

std::string ValueText(int value)
{
	return "value" + std::to_string(value);
}

// The content record: one nested-record field per tag name, each holding a tag record with
// "name", "pair_tag", "type" and one "attribute" record per attribute.
const BMessage& Content()
{
	static const BMessage content = [] {
		BMessage tags;
		for (int t = 0; t < kTags; t++) {
			BMessage tag;
			tag.AddString("name", TagName(t).c_str());
			tag.AddBool("pair_tag", t % 2 == 0);
			tag.AddInt32("type", t % 3);
			for (int a = 0; a < kAttributes; a++) {
				BMessage attribute;
				attribute.AddString("name", AttributeName(a).c_str());
				attribute.AddInt32("type", a % 4);
				for (int v = 0; v < kValues; v++)
					attribute.AddString("value", ValueText(v).c_str());
				tag.AddMessage("attribute", &attribute);
			}
			tags.AddMessage(TagName(t).c_str(), &tag);
		}
		return tags;
	}();
	return content;
}

const std::vector<char>& Flat()
{
	static const std::vector<char> bytes = [] {
		std::vector<char> flat(size_t(Content().FlattenedSize()));
		Content().Flatten(flat.data(), ssize_t(flat.size()));
		return flat;
	}();
	return bytes;
}

// The same content for Qt: tag name -> list of tag maps; attributes as a list of maps; values
// as a string list.
const QVariantMap& QtContent()
{
	static const QVariantMap content = [] {
		QVariantMap tags;
		for (int t = 0; t < kTags; t++) {
			QVariantMap tag;
			tag.insert("name", QString::fromStdString(TagName(t)));
			tag.insert("pair_tag", t % 2 == 0);
			tag.insert("type", t % 3);
			QVariantList attributes;
			for (int a = 0; a < kAttributes; a++) {
				QVariantMap attribute;
				attribute.insert("name", QString::fromStdString(AttributeName(a)));
				attribute.insert("type", a % 4);
				QStringList values;
				for (int v = 0; v < kValues; v++)
					values.append(QString::fromStdString(ValueText(v)));
				attribute.insert("value", values);
				attributes.append(attribute);
			}
			tag.insert("attribute", attributes);
			tags.insert(QString::fromStdString(TagName(t)), QVariantList{tag});
		}
		return tags;
	}();
	return content;
}

const QByteArray& QtStream()
{
	static const QByteArray bytes = [] {
		QByteArray stream;
		QDataStream out(&stream, QIODevice::WriteOnly);
		out << QtContent();
		return stream;
	}();
	return bytes;
}

void Report(benchmark::State& state)
{
	state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Flat().size()));
	state.counters["record_bytes"] = double(Flat().size());
	state.counters["stream_bytes"] = double(QtStream().size());
}

void BM_Flatten(benchmark::State& state)
{
	const BMessage& content = Content();
	std::vector<char> buffer(Flat().size());
	for (auto _ : state) {
		ssize_t size = content.FlattenedSize();
		if (size_t(size) != buffer.size())
			buffer.resize(size_t(size));
		if (content.Flatten(buffer.data(), size) != B_OK)
			state.SkipWithError("Flatten failed");
		benchmark::DoNotOptimize(buffer.data());
		benchmark::ClobberMemory();
	}
	Report(state);
}
BENCHMARK(BM_Flatten)->Unit(benchmark::kMillisecond);

void BM_Unflatten(benchmark::State& state)
{
	const std::vector<char>& bytes = Flat();
	for (auto _ : state) {
		BMessage content;
		if (content.Unflatten(bytes.data(), ssize_t(bytes.size())) != B_OK)
			state.SkipWithError("Unflatten failed");
		benchmark::DoNotOptimize(content);
	}
	Report(state);
}
BENCHMARK(BM_Unflatten)->Unit(benchmark::kMillisecond);

// What loading a tag data file does after Unflatten: walk the tags by GetInfo, fetch each tag
// and each attribute record (copies), and read every value.
void BM_UnflattenAndReadAll(benchmark::State& state)
{
	const std::vector<char>& bytes = Flat();
	for (auto _ : state) {
		BMessage content;
		if (content.Unflatten(bytes.data(), ssize_t(bytes.size())) != B_OK)
			state.SkipWithError("Unflatten failed");
		size_t total = 0;
		const char* name = nullptr;
		BMessage tag;
		BMessage attribute;
		for (int32 t = 0; content.GetInfo(B_MESSAGE_TYPE, t, &name, nullptr) == B_OK; t++) {
			content.FindMessage(name, &tag);
			total += strlen(tag.GetString("name", ""));
			for (int32 a = 0; tag.FindMessage("attribute", a, &attribute) == B_OK; a++) {
				const char* text = nullptr;
				for (int32 v = 0; attribute.FindString("value", v, &text) == B_OK; v++)
					total += strlen(text);
			}
		}
		benchmark::DoNotOptimize(total);
	}
	Report(state);
}
BENCHMARK(BM_UnflattenAndReadAll)->Unit(benchmark::kMillisecond);

void BM_Memcpy(benchmark::State& state)
{
	const std::vector<char>& bytes = Flat();
	std::vector<char> copy(bytes.size());
	for (auto _ : state) {
		memcpy(copy.data(), bytes.data(), bytes.size());
		benchmark::DoNotOptimize(copy.data());
		benchmark::ClobberMemory();
	}
	Report(state);
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

void BM_QDataStreamSerialize(benchmark::State& state)
{
	const QVariantMap& content = QtContent();
	QByteArray stream;
	stream.reserve(QtStream().size());
	for (auto _ : state) {
		stream.resize(0);
		QDataStream out(&stream, QIODevice::WriteOnly);
		out << content;
		benchmark::DoNotOptimize(stream.data());
	}
	Report(state);
}
BENCHMARK(BM_QDataStreamSerialize)->Unit(benchmark::kMillisecond);

void BM_QDataStreamDeserialize(benchmark::State& state)
{
	const QByteArray& stream = QtStream();
	for (auto _ : state) {
		QDataStream in(stream);
		QVariantMap content;
		in >> content;
		if (content.size() != kTags)
			state.SkipWithError("QDataStream read failed");
		benchmark::DoNotOptimize(content);
	}
	Report(state);
}
BENCHMARK(BM_QDataStreamDeserialize)->Unit(benchmark::kMillisecond);

BMessage IntegerFields(int count)
{
	BMessage record;
	for (int i = 0; i < count; i++)
		record.AddInt32(("field" + std::to_string(i)).c_str(), i);
	return record;
}

// Cold: each iteration walks a fresh copy, so the per-type index is built inside the timing
// (the walk a loader does once per record). Warm: the same record again, index kept.
void WalkFields(benchmark::State& state, type_code type, bool cold)
{
	const int count = int(state.range(0));
	const BMessage record = IntegerFields(count);
	BMessage fresh(record);
	for (auto _ : state) {
		if (cold) {
			// The previous copy is released here too, outside the timing.
			state.PauseTiming();
			fresh = record;
			state.ResumeTiming();
		}
		const char* name = nullptr;
		type_code found = 0;
		int32 values = 0;
		int32 walked = 0;
		for (int32 i = 0; i < count; i++) {
			if (fresh.GetInfo(type, i, &name, &found, &values) != B_OK)
				break;
			walked++;
		}
		if (walked != count)
			state.SkipWithError("walk ended early");
		benchmark::DoNotOptimize(name);
	}
	state.SetItemsProcessed(int64_t(state.iterations()) * count);
}

// The walks are short and share the machine's caches with whatever else runs: the fastest of
// several repetitions is the figure that compares sizes, the median shows the noise.
void WalkSettings(benchmark::internal::Benchmark* walk)
{
	walk->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ComputeStatistics(
		"min", [](const std::vector<double>& values) {
			return *std::min_element(values.begin(), values.end());
		});
}

void BM_GetInfoInt32Walk(benchmark::State& state)
{
	WalkFields(state, B_INT32_TYPE, true);
}
BENCHMARK(BM_GetInfoInt32Walk)->Apply(WalkSettings);

void BM_GetInfoAnyTypeWalk(benchmark::State& state)
{
	WalkFields(state, B_ANY_TYPE, true);
}
BENCHMARK(BM_GetInfoAnyTypeWalk)->Apply(WalkSettings);

void BM_GetInfoInt32WalkWarm(benchmark::State& state)
{
	WalkFields(state, B_INT32_TYPE, false);
}
BENCHMARK(BM_GetInfoInt32WalkWarm)->Apply(WalkSettings);

} // namespace

BENCHMARK_MAIN();
