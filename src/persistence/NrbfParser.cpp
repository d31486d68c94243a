/*
 * Walks the bytes once, front to back, and builds the graph that Parse returns. Run checks the
 * header and reads top-level records until the end marker; ReadObject branches on the record type,
 * and the class and array readers call ReadValueRecord for their contents, which comes back to
 * ReadObject for an object written in place. The methods share one read position, so each must
 * consume exactly its own bytes or everything after it is misread. Malformed input is thrown from
 * wherever it is found and caught in Parse.
 */
#include "persistence/NrbfParser.h"

#include <limits>
#include <new>
#include <optional>
#include <utility>

namespace glint::nrbf {
namespace {

// Thrown inside the parser only; Parse turns it into a result.
struct MalformedStream {
  std::string what;
};

constexpr uint32_t kVarIntLowBits = 0x7F;
constexpr uint8_t kVarIntMoreFollows = 0x80;
constexpr int kVarIntMaxBytes = 5;

class Parser {
 public:
  Parser(std::span<const uint8_t> bytes, Graph& graph) : bytes_(bytes), graph_(graph) {}

  void Run() {
    if (static_cast<RecordType>(U8()) != RecordType::SerializedStreamHeader)
      Fail("stream does not start with a header record");
    graph_.rootId = I32();
    I32();  // header id: only meaningful to remoting
    const int32_t major = I32();
    const int32_t minor = I32();
    if (major != kMajorVersion || minor != kMinorVersion) Fail("unsupported stream version");

    // Only MessageEnd leaves this loop normally. A stream that stops without it fails in U8, and
    // bytes after it are not looked at.
    for (;;) {
      const auto type = static_cast<RecordType>(U8());
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        ReadLibrary();
      } else if (IsObjectRecord(type)) {
        ReadObject(type, 0);
      } else {
        Fail("unexpected record type " + std::to_string(static_cast<int>(type)));
      }
    }
    // Checked after the loop because a reference may name an object that is written later in the
    // stream.
    for (int32_t id : references_)
      if (!graph_.Find(id)) Fail("reference to unknown object id " + std::to_string(id));
    if (!graph_.Find(graph_.rootId)) Fail("root object " + std::to_string(graph_.rootId) + " missing");
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    // The offset is the current read position, so a value rejected after reading lies just before
    // it.
    throw MalformedStream{what + " (at byte " + std::to_string(pos_) + ")"};
  }

  // Cannot wrap, because pos_ moves forward only after Need has confirmed the bytes are there.
  std::size_t Left() const { return bytes_.size() - pos_; }

  void Need(std::size_t count) const {
    if (count > Left()) Fail("stream ends early");
  }

  uint8_t U8() {
    Need(1);
    return bytes_[pos_++];
  }

  // Puts the low byte first whatever the host's byte order: 2A 01 00 00 gives 0x12A, which is 298.
  // Sizes go up to 8, the width of bits.
  uint64_t Raw(uint32_t size) {
    Need(size);
    uint64_t bits = 0;
    for (uint32_t i = 0; i < size; ++i) bits |= static_cast<uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += size;
    return bits;
  }

  int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Raw(4))); }

  void Skip(std::size_t count) {
    Need(count);
    pos_ += count;
  }

  // A count of things that each take at least one byte of what follows.
  int32_t Count(const char* what) {
    // Bounding the count by the bytes left keeps a damaged value from driving a huge reserve: a
    // member count of 2,000,000,000 with 100 bytes left fails before memory is asked for.
    const int32_t count = I32();
    if (count < 0) Fail(std::string("negative ") + what);
    if (static_cast<std::size_t>(count) > Left()) Fail(std::string(what) + " larger than the stream");
    return count;
  }

  // Reads seven bits per byte, lowest group first, until a byte without the top bit: AC 02 gives
  // 0x2C + (2 << 7) = 300. On return pos_ is at the first text byte and the whole text is known to
  // be present, so callers advance without another check.
  std::size_t StringLength() {
    uint32_t length = 0;
    for (int i = 0; i < kVarIntMaxBytes; ++i) {
      const uint8_t byte = U8();
      length |= static_cast<uint32_t>(byte & kVarIntLowBits) << (7 * i);
      if ((byte & kVarIntMoreFollows) == 0) {
        if (length > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()))
          Fail("string length out of range");
        Need(length);
        return length;
      }
    }
    // Reached when all five bytes carry the continuation bit.
    Fail("string length runs on");
  }

  std::string String() {
    const std::size_t length = StringLength();
    std::string text(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return text;
  }

  // The right side of a compound assignment is evaluated first (since C++17), so pos_ is already
  // past the length prefix when the text length is added. Splitting this line must keep that
  // order.
  void SkipString() { pos_ += StringLength(); }

  // Lists the records that create an object with an id. Nulls, references and typed primitives are
  // left out: they are accepted only as a member or element, in ReadValueRecord. A type added here
  // also needs a case in ReadObject.
  static bool IsObjectRecord(RecordType type) {
    switch (type) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString:
        return true;
      default:
        return false;
    }
  }

  void ReadLibrary() {
    I32();         // library id: names are not needed to rebuild this graph
    SkipString();  // library name
  }

  PrimitiveType ReadPrimitiveType() {
    const uint8_t code = U8();
    if (!IsValuePrimitive(code)) Fail("bad primitive type " + std::to_string(code));
    return static_cast<PrimitiveType>(code);
  }

  // Only fixed-size kinds keep their whole payload in bits. A Char keeps just its lead byte and a
  // Decimal leaves bits at zero, so look at primitive before using bits.
  Value ReadRawPrimitive(PrimitiveType type) {
    Value value;
    value.kind = Value::Kind::Primitive;
    value.primitive = type;
    if (auto size = FixedPrimitiveSize(type)) {
      value.bits = Raw(*size);
    } else if (type == PrimitiveType::Char) {
      // One character in UTF-8: the lead byte tells how many bytes follow.
      const uint8_t lead = U8();
      // A lead of 0x41 has no followers, 0xC3 has one, 0xE2 two and 0xF0 three. Leads of 0xF8 and
      // above also pick up a count here, but are refused before it is used.
      std::size_t follow = 0;
      if (lead >= 0xF0 && lead < 0xF8) follow = 3;
      else if (lead >= 0xE0) follow = 2;
      else if (lead >= 0xC0) follow = 1;
      if (lead >= 0xF8 || (lead >= 0x80 && lead < 0xC0)) Fail("bad UTF-8 character");
      Skip(follow);
      value.bits = lead;
    } else {
      SkipString();  // Decimal travels as text
    }
    return value;
  }

  MemberType ReadTypeInfo(BinaryType binaryType) {
    MemberType type;
    type.binaryType = binaryType;
    switch (binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray:
        type.primitive = ReadPrimitiveType();
        break;
      case BinaryType::SystemClass:
        SkipString();  // class name
        break;
      case BinaryType::Class:
        SkipString();  // class name
        I32();         // library id
        break;
      // The remaining kinds carry no extra bytes, so reading anything for them would shift the
      // rest of the stream.
      default:
        break;
    }
    return type;
  }

  BinaryType ReadBinaryType() {
    const uint8_t code = U8();
    if (code > kLastBinaryType) Fail("bad member type " + std::to_string(code));
    return static_cast<BinaryType>(code);
  }

  // Returns an index rather than a pointer because a later push_back may move the objects. The
  // index is taken before the push, so it equals the new object's position. An id can be used once
  // per stream.
  uint32_t NewObject(Object::Kind kind, int32_t id) {
    const auto index = static_cast<uint32_t>(graph_.objects.size());
    if (!graph_.objectById.emplace(id, index).second) Fail("duplicate object id " + std::to_string(id));
    Object object;
    object.kind = kind;
    object.id = id;
    graph_.objects.push_back(std::move(object));
    return index;
  }

  uint32_t ReadObject(RecordType type, int depth) {
    // Each object nested in place adds a level of recursion, so this limit also bounds the call
    // stack.
    if (depth > kMaxNesting) Fail("objects nested too deeply");
    switch (type) {
      case RecordType::ClassWithId: {
        const int32_t id = I32();
        const int32_t layoutOwner = I32();
        const Object* owner = graph_.Find(layoutOwner);
        if (!owner || owner->kind != Object::Kind::Class)
          Fail("class layout " + std::to_string(layoutOwner) + " not defined earlier");
        // Copied out now because ReadClassObject grows the object list, which may leave owner
        // dangling.
        const uint32_t layoutIndex = owner->layoutIndex;
        return ReadClassObject(id, layoutIndex, depth);
      }
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
        return ReadClassRecord(type, depth);
      case RecordType::BinaryObjectString: {
        const int32_t id = I32();
        std::string text = String();
        const uint32_t index = NewObject(Object::Kind::String, id);
        graph_.objects[index].text = std::move(text);
        return index;
      }
      case RecordType::BinaryArray:
        return ReadBinaryArray(depth);
      case RecordType::ArraySinglePrimitive: {
        const int32_t id = I32();
        const int32_t length = Count("array length");
        const PrimitiveType element = ReadPrimitiveType();
        const uint32_t index = NewObject(Object::Kind::Array, id);
        ReadRawElements(index, static_cast<uint64_t>(length), element);
        return index;
      }
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        const int32_t id = I32();
        const int32_t length = Count("array length");
        const uint32_t index = NewObject(Object::Kind::Array, id);
        ReadRecordElements(index, static_cast<uint64_t>(length), depth);
        return index;
      }
      default:
        Fail("record type " + std::to_string(static_cast<int>(type)) + " is not an object");
    }
  }

  uint32_t ReadClassRecord(RecordType type, int depth) {
    ClassLayout layout;
    const int32_t id = I32();
    layout.name = String();
    const int32_t memberCount = Count("member count");
    layout.memberNames.reserve(static_cast<std::size_t>(memberCount));
    for (int32_t i = 0; i < memberCount; ++i) layout.memberNames.push_back(String());
    layout.hasTypes = type == RecordType::SystemClassWithMembersAndTypes ||
                      type == RecordType::ClassWithMembersAndTypes;
    // One entry longer than the member list: kinds Primitive, String, Primitive give 0, 1, 1, 2.
    // Without types it stays at the single 0 and is not consulted.
    layout.rawBefore.assign(1, 0);
    if (layout.hasTypes) {
      // The stream holds the kinds of all members first and then their extra type info in the same
      // order, hence two passes.
      std::vector<BinaryType> kinds;
      kinds.reserve(static_cast<std::size_t>(memberCount));
      for (int32_t i = 0; i < memberCount; ++i) kinds.push_back(ReadBinaryType());
      layout.memberTypes.reserve(kinds.size());
      for (BinaryType kind : kinds) {
        layout.memberTypes.push_back(ReadTypeInfo(kind));
        layout.rawBefore.push_back(layout.rawBefore.back() + (kind == BinaryType::Primitive ? 1 : 0));
      }
    }
    // The two system class records have no library id; reading one for them would swallow the
    // first member's bytes.
    if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes)
      I32();  // library id
    const auto layoutIndex = static_cast<uint32_t>(graph_.layouts.size());
    graph_.layouts.push_back(std::move(layout));
    return ReadClassObject(id, layoutIndex, depth);
  }

  uint32_t ReadClassObject(int32_t id, uint32_t layoutIndex, int depth) {
    // Registered, with its layout set, before any member is read, so a nested ClassWithId can
    // borrow the layout of the object that encloses it, as nodes of a linked list do.
    const uint32_t index = NewObject(Object::Kind::Class, id);
    graph_.objects[index].layoutIndex = layoutIndex;
    // Nested records add layouts and objects, so both are looked up by index, never held.
    const std::size_t memberCount = graph_.layouts[layoutIndex].memberNames.size();
    const bool hasTypes = graph_.layouts[layoutIndex].hasTypes;
    std::vector<Value> values;
    std::size_t slot = 0;
    while (slot < memberCount) {
      if (hasTypes) {
        const MemberType type = graph_.layouts[layoutIndex].memberTypes[slot];
        // A member declared primitive has no record type byte in front; its value stands bare in
        // the stream. Without type info each member is read as a record.
        if (type.binaryType == BinaryType::Primitive) {
          values.push_back(ReadRawPrimitive(type.primitive));
          ++slot;
          continue;
        }
      }
      Value value = ReadValueRecord(depth + 1, memberCount - slot);
      if (hasTypes && value.slots > 1) {
        const auto& rawBefore = graph_.layouts[layoutIndex].rawBefore;
        // Equal counts at both ends mean no raw primitive lies inside the run. For kinds String,
        // Object, Primitive the counts are 0, 0, 0, 1: a run of 2 from slot 0 passes, a run of 3
        // fails. The index stays in range because ReadValueRecord limits the run to the slots
        // left.
        if (rawBefore[slot + value.slots] != rawBefore[slot]) Fail("null run covers a primitive member");
      }
      slot += value.slots;
      values.push_back(value);
    }
    // The object stays without slots or values until its members are complete; IndexRuns needs
    // both in place.
    graph_.objects[index].slotCount = memberCount;
    graph_.objects[index].values = std::move(values);
    Graph::IndexRuns(graph_.objects[index]);
    return index;
  }

  uint32_t ReadBinaryArray(int depth) {
    const int32_t id = I32();
    const uint8_t shapeCode = U8();
    if (shapeCode > kLastBinaryArrayType) Fail("bad array shape " + std::to_string(shapeCode));
    const auto shape = static_cast<BinaryArrayType>(shapeCode);
    const int32_t rank = I32();
    const bool oneDimension = shape == BinaryArrayType::Single || shape == BinaryArrayType::Jagged ||
                              shape == BinaryArrayType::SingleOffset ||
                              shape == BinaryArrayType::JaggedOffset;
    if (rank < 1 || rank > kMaxRank || (oneDimension && rank != 1)) Fail("bad array rank");
    // Dimensions are flattened into one element count, so lengths 3 and 4 give 12. Testing after
    // each multiplication keeps both factors below 2^31, so the 64-bit product cannot wrap. A zero
    // length makes an empty array.
    uint64_t elements = 1;
    for (int32_t i = 0; i < rank; ++i) {
      const int32_t length = I32();
      if (length < 0) Fail("negative array length");
      elements *= static_cast<uint64_t>(length);
      if (elements > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) Fail("array too large");
    }
    const bool hasLowerBounds = shape == BinaryArrayType::SingleOffset ||
                                shape == BinaryArrayType::JaggedOffset ||
                                shape == BinaryArrayType::RectangularOffset;
    // Lower bounds are read only to get past them; slots in the graph count from zero.
    if (hasLowerBounds)
      for (int32_t i = 0; i < rank; ++i) I32();
    const MemberType elementType = ReadTypeInfo(ReadBinaryType());
    const uint32_t index = NewObject(Object::Kind::Array, id);
    if (elementType.binaryType == BinaryType::Primitive)
      ReadRawElements(index, elements, elementType.primitive);
    else
      ReadRecordElements(index, elements, depth);
    return index;
  }

  void ReadRawElements(uint32_t index, uint64_t count, PrimitiveType type) {
    // Every raw element takes at least one byte; fixed-size ones are skipped in one step.
    if (count > Left()) Fail("array larger than the stream");
    if (auto size = FixedPrimitiveSize(type)) {
      Skip(static_cast<std::size_t>(count) * *size);
    } else {
      // Char and Decimal vary in size, so each element must be read to find where the next begins.
      for (uint64_t i = 0; i < count; ++i) ReadRawPrimitive(type);
    }
    graph_.objects[index].slotCount = count;
    graph_.objects[index].rawElements = true;
  }

  void ReadRecordElements(uint32_t index, uint64_t count, int depth) {
    // Not reserved to count, since a BinaryArray of 1,000,000 nulls may take five bytes of
    // elements and become a single Value. For 3 elements written as an object and a run of 2, slot
    // goes 0, 1, 3.
    std::vector<Value> values;
    uint64_t slot = 0;
    while (slot < count) {
      Value value = ReadValueRecord(depth + 1, count - slot);
      slot += value.slots;
      values.push_back(value);
    }
    graph_.objects[index].slotCount = count;
    graph_.objects[index].values = std::move(values);
    Graph::IndexRuns(graph_.objects[index]);
  }

  // One member or element written as a record; `slotsLeft` bounds a run of nulls.
  Value ReadValueRecord(int depth, uint64_t slotsLeft) {
    // Repeats only after a library declaration, which fills no slot; every other record returns or
    // fails.
    for (;;) {
      const auto type = static_cast<RecordType>(U8());
      Value value;
      switch (type) {
        case RecordType::BinaryLibrary:
          ReadLibrary();  // a library may be declared just before the object that needs it
          continue;
        case RecordType::ObjectNull:
          return value;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          const int64_t run = type == RecordType::ObjectNullMultiple256 ? U8() : I32();
          // A run of zero would fill no slot, and one past slotsLeft would spill beyond the
          // object's last slot.
          if (run < 1 || static_cast<uint64_t>(run) > slotsLeft) Fail("null run does not fit");
          value.slots = static_cast<uint32_t>(run);
          return value;
        }
        case RecordType::MemberReference:
          value.kind = Value::Kind::Reference;
          value.referenceId = I32();
          references_.push_back(value.referenceId);
          return value;
        case RecordType::MemberPrimitiveTyped:
          // The type code comes before the value here, unlike members whose type is in the class
          // layout.
          return ReadRawPrimitive(ReadPrimitiveType());
        default:
          if (!IsObjectRecord(type))
            Fail("unexpected record type " + std::to_string(static_cast<int>(type)) + " in a value");
          value.kind = Value::Kind::Object;
          // The caller has already added one to depth, so it is passed on unchanged.
          value.objectIndex = ReadObject(type, depth);
          return value;
      }
    }
  }

  std::span<const uint8_t> bytes_;
  Graph& graph_;
  std::size_t pos_ = 0;
  std::vector<int32_t> references_;  // checked once every object has been seen
};

}  // namespace

// Reports malformed input and memory exhaustion through the result instead of throwing them. Empty
// input fails at the first byte with "stream ends early (at byte 0)".
ParseResult Parse(std::span<const uint8_t> bytes) {
  ParseResult result;
  try {
    Parser(bytes, result.graph).Run();
    result.ok = true;
  } catch (const MalformedStream& error) {
    result.error = error.what;
  } catch (const std::bad_alloc&) {
    result.error = "out of memory while reading";
  }
  // A failure can leave objects half filled and references unchecked, so the partial graph is
  // dropped and callers see either a complete one or an empty one.
  if (!result.ok) result.graph = Graph{};
  return result;
}

}  // namespace glint::nrbf
